#include "platform/quadro/standard_message_codec.h"

#include <QStringDecoder>

#include <bit>
#include <cstring>
#include <limits>

static_assert(std::endian::native == std::endian::little, "the wire format is little-endian; add byte swaps");

namespace quadro {

namespace {

using namespace codec_type;

// ---- writing ----------------------------------------------------------------------------

void writeSize(QByteArray& out, uint64_t size)
{
    do {
        uint8_t byte = size & 0x7f;
        size >>= 7;
        if (size != 0)
            byte |= 0x80;
        out.append(char(byte));
    } while (size != 0);
}

template <typename T>
void writeRaw(QByteArray& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

void writeAlignment(QByteArray& out, qsizetype alignment)
{
    const qsizetype rest = out.size() % alignment;
    if (rest != 0)
        out.append(alignment - rest, '\0');
}

template <typename T>
void writeTypedList(QByteArray& out, uint8_t type, const std::vector<T>& list)
{
    out.append(char(type));
    writeSize(out, list.size());
    writeAlignment(out, sizeof(T));
    if (!list.empty())
        out.append(reinterpret_cast<const char*>(list.data()), qsizetype(list.size() * sizeof(T)));
}

void write(QByteArray& out, const EncodableValue& value, int depth)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out.append(char(kNull));
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(char(v ? kTrue : kFalse));
            } else if constexpr (std::is_same_v<T, int32_t>) {
                out.append(char(kInt32));
                writeRaw(out, v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out.append(char(kInt64));
                writeRaw(out, v);
            } else if constexpr (std::is_same_v<T, double>) {
                out.append(char(kFloat64));
                writeRaw(out, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                const QByteArray utf8 = v.toUtf8();
                out.append(char(kString));
                writeSize(out, uint64_t(utf8.size()));
                out.append(utf8);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                out.append(char(kBytes));
                writeSize(out, uint64_t(v.size()));
                out.append(v);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                writeTypedList(out, kInt32List, v);
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                writeTypedList(out, kInt64List, v);
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                writeTypedList(out, kFloat32List, v);
            } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                writeTypedList(out, kFloat64List, v);
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                if (depth >= StandardMessageCodec::kMaxDepth)
                    throw CodecError("value nested too deeply to encode");
                out.append(char(kList));
                writeSize(out, v.size());
                for (const EncodableValue& item : v)
                    write(out, item, depth + 1);
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                if (depth >= StandardMessageCodec::kMaxDepth)
                    throw CodecError("value nested too deeply to encode");
                out.append(char(kMap));
                writeSize(out, v.size());
                for (const auto& [key, item] : v) {
                    write(out, key, depth + 1);
                    write(out, item, depth + 1);
                }
            }
        },
        static_cast<const EncodableVariant&>(value));
}

// ---- reading ----------------------------------------------------------------------------

class Reader {
public:
    Reader(const QByteArray& in, qsizetype pos) : m_in(in), m_pos(pos) {}

    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_in.size() - m_pos; }

    uint8_t readByte()
    {
        need(1, "type or flag");
        return uint8_t(m_in[m_pos++]);
    }

    template <typename T>
    T readRaw(const char* what)
    {
        need(qsizetype(sizeof(T)), what);
        T v;
        std::memcpy(&v, m_in.constData() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }

    // A count of items of at least `minItemSize` bytes each: it must fit the bytes left.
    qsizetype readCount(qsizetype minItemSize, const char* what)
    {
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 63)
                throw CodecError("size of " + std::string(what) + " is not a valid varint");
            const uint8_t byte = readByte();
            const uint64_t bits = byte & 0x7f;
            if (shift == 63 && bits > 1)
                throw CodecError("size of " + std::string(what) + " overflows");
            value |= bits << shift;
            if (!(byte & 0x80))
                break;
        }
        if (value > uint64_t(remaining()) / uint64_t(minItemSize))
            throw CodecError("declared size of " + std::string(what) + " exceeds the message ("
                             + std::to_string(value) + ")");
        return qsizetype(value);
    }

    void skipAlignment(qsizetype alignment)
    {
        const qsizetype rest = m_pos % alignment;
        if (rest != 0) {
            need(alignment - rest, "alignment padding");
            m_pos += alignment - rest;
        }
    }

    QByteArray readBytes(qsizetype size)
    {
        need(size, "bytes");
        QByteArray bytes = m_in.mid(m_pos, size);
        m_pos += size;
        return bytes;
    }

    template <typename T>
    std::vector<T> readTypedList(const char* what)
    {
        // The count is checked once the padding is known; the padding is at most sizeof(T)-1.
        const qsizetype count = readCount(1, what);
        skipAlignment(sizeof(T));
        if (count > remaining() / qsizetype(sizeof(T)))
            throw CodecError("declared size of " + std::string(what) + " exceeds the message");
        std::vector<T> list(static_cast<std::size_t>(count));
        if (count > 0)
            std::memcpy(list.data(), m_in.constData() + m_pos, std::size_t(count) * sizeof(T));
        m_pos += count * qsizetype(sizeof(T));
        return list;
    }

    EncodableValue readValue(int depth)
    {
        const uint8_t type = readByte();
        switch (type) {
        case kNull:
            return {};
        case kTrue:
            return true;
        case kFalse:
            return false;
        case kInt32:
            return readRaw<int32_t>("int32");
        case kInt64:
            return readRaw<int64_t>("int64");
        case kFloat64:
            return readRaw<double>("float64");
        case kString: {
            const QByteArray utf8 = readBytes(readCount(1, "string"));
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString text = decoder.decode(utf8);
            if (decoder.hasError())
                throw CodecError("string is not valid UTF-8");
            return text;
        }
        case kBytes:
            return readBytes(readCount(1, "byte list"));
        case kInt32List:
            return readTypedList<int32_t>("int32 list");
        case kInt64List:
            return readTypedList<int64_t>("int64 list");
        case kFloat32List:
            return readTypedList<float>("float32 list");
        case kFloat64List:
            return readTypedList<double>("float64 list");
        case kList: {
            if (depth >= StandardMessageCodec::kMaxDepth)
                throw CodecError("message nested too deeply");
            // Every item takes at least its type byte.
            const qsizetype count = readCount(1, "list");
            EncodableList list;
            list.reserve(std::size_t(count));
            for (qsizetype i = 0; i < count; ++i)
                list.push_back(readValue(depth + 1));
            return list;
        }
        case kMap: {
            if (depth >= StandardMessageCodec::kMaxDepth)
                throw CodecError("message nested too deeply");
            const qsizetype count = readCount(2, "map");
            EncodableMap map;
            for (qsizetype i = 0; i < count; ++i) {
                EncodableValue key = readValue(depth + 1);
                EncodableValue item = readValue(depth + 1);
                map.insert_or_assign(std::move(key), std::move(item));
            }
            return map;
        }
        default:
            throw CodecError("unknown type byte " + std::to_string(type) + " at offset "
                             + std::to_string(m_pos - 1));
        }
    }

private:
    void need(qsizetype size, const char* what) const
    {
        if (size > remaining())
            throw CodecError("message truncated in " + std::string(what) + " at offset " + std::to_string(m_pos));
    }

    const QByteArray& m_in;
    qsizetype m_pos;
};

} // namespace

QByteArray StandardMessageCodec::encode(const EncodableValue& value)
{
    QByteArray out;
    write(out, value, 0);
    return out;
}

EncodableValue StandardMessageCodec::decode(const QByteArray& message)
{
    qsizetype pos = 0;
    EncodableValue value = readValue(message, pos);
    if (pos != message.size())
        throw CodecError(std::to_string(message.size() - pos) + " unexpected bytes after the value");
    return value;
}

void StandardMessageCodec::writeValue(QByteArray& out, const EncodableValue& value)
{
    write(out, value, 0);
}

EncodableValue StandardMessageCodec::readValue(const QByteArray& in, qsizetype& pos)
{
    if (pos < 0 || pos > in.size())
        throw CodecError("read position outside the message");
    Reader reader(in, pos);
    EncodableValue value = reader.readValue(0);
    pos = reader.pos();
    return value;
}

} // namespace quadro
