#include "platform/quadro/standard_message_codec.h"
#include "platform/quadro/standard_method_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace standard_message_codec_test {

using namespace quadro;

namespace {

struct RoundTripCase {
    const char* name;
    EncodableValue value;
};

EncodableValue nested(int depth)
{
    EncodableValue value = int32_t(7);
    for (int i = 0; i < depth; ++i)
        value = EncodableList{value};
    return value;
}

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

std::vector<RoundTripCase> roundTripCases()
{
    EncodableMap mixedKeys;
    mixedKeys[int32_t(1)] = "one";
    mixedKeys["two"] = int64_t(2);
    mixedKeys[EncodableList{int32_t(3), "three"}] = EncodableMap{{"inner", true}};
    mixedKeys[EncodableValue()] = 4.5;

    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));

    return {
        {"null", EncodableValue()},
        {"true", true},
        {"false", false},
        {"int32 zero", int32_t(0)},
        {"int32 max", std::numeric_limits<int32_t>::max()},
        {"int32 min", std::numeric_limits<int32_t>::min()},
        {"int64 just above int32", int64_t(std::numeric_limits<int32_t>::max()) + 1},
        {"int64 just below int32", int64_t(std::numeric_limits<int32_t>::min()) - 1},
        {"int64 small stays int64", int64_t(5)},
        {"int64 max", std::numeric_limits<int64_t>::max()},
        {"int64 min", std::numeric_limits<int64_t>::min()},
        {"double", 3.25},
        {"double negative zero", -0.0},
        {"double infinity", std::numeric_limits<double>::infinity()},
        {"double minus infinity", -std::numeric_limits<double>::infinity()},
        {"double NaN", std::numeric_limits<double>::quiet_NaN()},
        {"empty string", QString()},
        {"ascii string", "hello"},
        {"non-ascii string", QString::fromUtf8("ü € 😀 日本")},
        {"large string", QString(200000, QLatin1Char('x'))},
        {"empty bytes", QByteArray()},
        {"all bytes", allBytes},
        {"int32 list", std::vector<int32_t>{1, -2, std::numeric_limits<int32_t>::min()}},
        {"int64 list", std::vector<int64_t>{std::numeric_limits<int64_t>::max(), 0, -1}},
        {"float32 list", std::vector<float>{1.5f, -0.25f, std::numeric_limits<float>::infinity()}},
        {"float64 list", std::vector<double>{0.1, 1e300, -2.5}},
        {"empty typed list", std::vector<double>{}},
        {"empty list", EncodableList{}},
        {"empty map", EncodableMap{}},
        {"list of everything", EncodableList{EncodableValue(), true, int32_t(1), int64_t(2), 3.0, "four",
                                             QByteArray("five"), std::vector<int32_t>{6}, EncodableList{EncodableList{}}}},
        {"map with mixed keys", mixedKeys},
        {"deep nesting at the limit", nested(StandardMessageCodec::kMaxDepth)},
    };
}

} // namespace

TEST(StandardMessageCodec, EveryValueRoundTrips)
{
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray encoded = StandardMessageCodec::encode(c.value);
        const EncodableValue decoded = StandardMessageCodec::decode(encoded);
        EXPECT_EQ(decoded.index(), c.value.index());
        // NaN never equals itself: compare its encoding instead.
        const double* d = c.value.getIf<double>();
        if (d && std::isnan(*d))
            EXPECT_TRUE(std::isnan(std::get<double>(decoded)));
        else
            EXPECT_TRUE(decoded == c.value);
        EXPECT_EQ(StandardMessageCodec::encode(decoded), encoded);
    }
}

TEST(StandardMessageCodec, TypedArraysAreAlignedAfterOddPrefixes)
{
    const std::vector<EncodableValue> arrays = {std::vector<int32_t>{1, 2, 3}, std::vector<int64_t>{4, 5},
                                                std::vector<float>{6.5f}, std::vector<double>{7.25, 8.5}};
    const std::vector<size_t> elementSizes = {4, 8, 4, 8};
    for (size_t a = 0; a < arrays.size(); ++a) {
        for (int prefix = 0; prefix < 9; ++prefix) {
            SCOPED_TRACE(testing::Message() << "array " << a << " after " << prefix << " bytes");
            const EncodableValue value = EncodableList{QByteArray(prefix, 'p'), arrays[a]};
            const QByteArray encoded = StandardMessageCodec::encode(value);
            // The array is the last thing in the message: its elements end it.
            const size_t count = std::visit(
                [](const auto& v) -> size_t {
                    if constexpr (requires { v.size(); })
                        return v.size();
                    return 0;
                },
                static_cast<const EncodableVariant&>(arrays[a]));
            const qsizetype dataStart = encoded.size() - qsizetype(count * elementSizes[a]);
            EXPECT_EQ(dataStart % qsizetype(elementSizes[a]), 0);
            EXPECT_TRUE(StandardMessageCodec::decode(encoded) == value);
        }
    }
}

TEST(StandardMessageCodec, MalformedMessagesThrowCodecError)
{
    using namespace codec_type;
    QByteArray tooDeep;
    for (int i = 0; i <= StandardMessageCodec::kMaxDepth; ++i)
        tooDeep.append(bytes({kList, 1}));
    tooDeep.append(char(kNull));

    const struct {
        const char* name;
        QByteArray message;
    } cases[] = {
        {"empty message", QByteArray()},
        {"truncated int32", bytes({kInt32, 1, 2})},
        {"truncated int64", bytes({kInt64, 1, 2, 3, 4, 5, 6, 7})},
        {"truncated string", bytes({kString, 5, 'a', 'b'})},
        {"string larger than the message", bytes({kString, 0xff, 0xff, 0xff, 0xff, 0x0f, 'a'})},
        {"list count larger than the message", bytes({kList, 0xff, 0xff, 0xff, 0xff, 0x0f, kNull})},
        {"map count larger than the message", bytes({kMap, 0xff, 0xff, 0xff, 0x7f, kNull, kNull})},
        {"typed list larger than the message", bytes({kInt64List, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f})},
        {"typed list missing its padding", bytes({kFloat64List, 1})},
        {"size varint that never ends", bytes({kBytes, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80})},
        {"map missing a value", bytes({kMap, 1, kNull})},
        {"unknown type byte", bytes({99})},
        {"unknown type byte inside a list", bytes({kList, 1, 200})},
        {"trailing bytes", bytes({kNull, kNull})},
        {"invalid UTF-8", bytes({kString, 2, 0xc3, 0x28})},
        {"nested too deeply", tooDeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(StandardMessageCodec::decode(c.message), CodecError);
    }
}

TEST(StandardMessageCodec, RefusesToEncodeValuesTooDeepToDecode)
{
    EXPECT_THROW(StandardMessageCodec::encode(nested(StandardMessageCodec::kMaxDepth + 1)), CodecError);
}

TEST(StandardMethodCodec, CallsAndEnvelopesRoundTrip)
{
    const MethodCall call{QStringLiteral("setTitle"), EncodableMap{{"title", QString::fromUtf8("Café")}, {"size", int32_t(3)}}};
    const MethodCall decoded = StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call));
    EXPECT_EQ(decoded.method, call.method);
    EXPECT_TRUE(decoded.arguments == call.arguments);

    const EncodableValue result = EncodableList{int64_t(1) << 40, "ok"};
    EXPECT_TRUE(StandardMethodCodec::decodeEnvelope(StandardMethodCodec::encodeSuccessEnvelope(result)) == result);

    try {
        StandardMethodCodec::decodeEnvelope(
            StandardMethodCodec::encodeErrorEnvelope(QStringLiteral("denied"), QStringLiteral("No access"), int32_t(42)));
        FAIL() << "an error envelope must throw";
    } catch (const PlatformException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("denied"));
        EXPECT_EQ(e.message(), QStringLiteral("No access"));
        EXPECT_TRUE(e.details() == EncodableValue(int32_t(42)));
    }
}

TEST(StandardMethodCodec, MalformedCallsAndEnvelopesThrowCodecError)
{
    using namespace codec_type;
    const QByteArray nameless = bytes({kInt32, 1, 0, 0, 0, kNull});
    const QByteArray trailing = StandardMethodCodec::encodeMethodCall({QStringLiteral("m"), {}}) + bytes({kNull});
    EXPECT_THROW(StandardMethodCodec::decodeMethodCall(nameless), CodecError);
    EXPECT_THROW(StandardMethodCodec::decodeMethodCall(trailing), CodecError);
    EXPECT_THROW(StandardMethodCodec::decodeMethodCall(bytes({kString, 1, 'm'})), CodecError);

    const struct {
        const char* name;
        QByteArray envelope;
    } envelopes[] = {
        {"empty", QByteArray()},
        {"unknown kind", bytes({7, kNull})},
        {"success without value", bytes({0})},
        {"success with trailing bytes", bytes({0, kNull, kNull})},
        {"error code not a string", bytes({1, kInt32, 1, 0, 0, 0, kNull, kNull})},
        {"error message not a string", bytes({1, kString, 1, 'c', kTrue, kNull})},
        {"error without details", bytes({1, kString, 1, 'c', kNull})},
    };
    for (const auto& c : envelopes) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(StandardMethodCodec::decodeEnvelope(c.envelope), CodecError);
    }
}

} // namespace standard_message_codec_test
