#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/media_pointer.h"
#include "vl_studio/core/media/media_thumbnail.h"
#include "vl_studio/core/devices/base64_rigoroso.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/media/velblob_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace media_pointer_test {

using namespace vl;
using json = nlohmann::ordered_json;

namespace {

json validPointer()
{
    return json{{"blob_ref", "blob-1"},
                {"cek", inBase64(QByteArray(32, 'k')).toStdString()},
                {"sha256_ct", inBase64(QByteArray(32, 'h')).toStdString()},
                {"size_ct", 228},
                {"plaintext_len", 100},
                {"media_type", "image"}};
}

QString failureOf(const json& pointer)
{
    try {
        MediaPointer::fromJson(pointer);
    } catch (const MediaClientException& error) {
        EXPECT_EQ(error.kind(), MediaFailureKind::integrity);
        return error.code() + QStringLiteral(": ") + error.message().value_or(QString());
    }
    return QStringLiteral("<ok>");
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(MediaPointerTest, ValidationFailuresInOrder)
{
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* failure;
    };
    const Case cases[] = {
        {"valid", [](json&) {}, "<ok>"},
        {"no blob_ref", [](json& j) { j.erase("blob_ref"); }, "POINTER_MALFORMED: blob_ref mancante"},
        {"empty blob_ref", [](json& j) { j["blob_ref"] = ""; }, "POINTER_MALFORMED: blob_ref mancante"},
        {"suite 1.0", [](json& j) { j["suite"] = 1.0; }, "<ok>"},
        {"suite as text", [](json& j) { j["suite"] = "2"; }, "<ok>"},
        {"suite 2", [](json& j) { j["suite"] = 2; }, "POINTER_UNSUPPORTED_SUITE: suite 2 non supportata da questa versione"},
        {"thumb not base64", [](json& j) { j["thumb"] = "**"; }, "POINTER_MALFORMED: campo thumb non è base64"},
        {"thumb 8193", [](json& j) { j["thumb"] = inBase64(QByteArray(8193, 't')).toStdString(); },
         "POINTER_MALFORMED: miniatura di 8193 byte, tetto 8192"},
        {"thumb 8192", [](json& j) { j["thumb"] = inBase64(QByteArray(8192, 't')).toStdString(); }, "<ok>"},
        {"unknown type", [](json& j) { j["media_type"] = "gif"; }, "POINTER_MALFORMED: media_type \"gif\" non riconosciuto"},
        {"no cek", [](json& j) { j.erase("cek"); }, "POINTER_MALFORMED: campo cek mancante"},
        {"cek not base64", [](json& j) { j["cek"] = "abc"; }, "POINTER_MALFORMED: campo cek non è base64"},
        {"cek 31 bytes", [](json& j) { j["cek"] = inBase64(QByteArray(31, 'k')).toStdString(); },
         "POINTER_MALFORMED: campo cek di 31 byte, attesi 32"},
        {"digest missing", [](json& j) { j["sha256_ct"] = 5; }, "POINTER_MALFORMED: campo sha256_ct mancante"},
        {"size as text", [](json& j) { j["size_ct"] = "228"; }, "POINTER_MALFORMED: campo size_ct mancante o non numerico"},
        {"negative length", [](json& j) { j["plaintext_len"] = -1; },
         "POINTER_MALFORMED: campo plaintext_len mancante o non numerico"},
    };
    for (const Case& c : cases) {
        json pointer = validPointer();
        c.change(pointer);
        EXPECT_EQ(failureOf(pointer), QString::fromUtf8(c.failure)) << c.name;
    }
}

TEST(MediaPointerTest, DefaultsAndWrittenForm)
{
    json input = validPointer();
    input["origin"] = "altro";
    input["thumb"] = "";
    input["width"] = 640.9;
    input["size_ct"] = 228.7;
    MediaPointer pointer = MediaPointer::fromJson(input);
    EXPECT_EQ(pointer.origin, QStringLiteral("studio"));
    EXPECT_EQ(pointer.mime, QStringLiteral("application/octet-stream"));
    EXPECT_EQ(pointer.caption, QString());
    EXPECT_FALSE(pointer.thumb.has_value());
    EXPECT_EQ(pointer.width, 640);
    EXPECT_EQ(pointer.sizeCt, 228);
    const json written = pointer.toJson();
    EXPECT_EQ(written.dump(),
              "{\"blob_ref\":\"blob-1\",\"suite\":1,\"cek\":\"" + inBase64(QByteArray(32, 'k')).toStdString()
                  + "\",\"sha256_ct\":\"" + inBase64(QByteArray(32, 'h')).toStdString()
                  + "\",\"size_ct\":228,\"plaintext_len\":100,\"media_type\":\"image\",\"mime\":\"application/"
                    "octet-stream\",\"width\":640,\"origin\":\"studio\"}");

    json full = validPointer();
    full["caption"] = "ciao";
    full["origin"] = "meta_inbound";
    full["blob_expires_at"] = "2026-03-01T10:20:30.000Z";
    full["duration_ms"] = 1500;
    const json again = MediaPointer::fromJson(full).toJson();
    EXPECT_EQ(again["caption"], "ciao");
    EXPECT_EQ(again["origin"], "meta_inbound");
    EXPECT_EQ(again["blob_expires_at"], "2026-03-01T10:20:30.000Z");
    EXPECT_EQ(again["duration_ms"], 1500);
    full["blob_expires_at"] = "not a time";
    EXPECT_FALSE(MediaPointer::fromJson(full).toJson().contains("blob_expires_at"));
}

TEST(ClientMessageIdTest, IsAVersion4Uuid)
{
    const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString id = newClientMessageId();
        EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST(MediaThumbnailTest, PicksTheLargestSideThatFits)
{
    QImage flat(2000, 1000, QImage::Format_RGB32);
    flat.fill(QColor(200, 40, 40));
    const auto small = veltest::waitOrThrow(buildMediaThumbnail(pngOf(flat)));
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(QImage::fromData(*small, "PNG").size(), QSize(96, 48));

    // Noise at exactly 96 x 48 cannot compress under 8,192 bytes: a smaller side is taken.
    QImage noise(96, 48, QImage::Format_RGB32);
    const QByteArray random = veltest::pattern(qsizetype(noise.sizeInBytes()));
    std::memcpy(noise.bits(), random.constData(), size_t(random.size()));
    const auto noisy = veltest::waitOrThrow(buildMediaThumbnail(pngOf(noise)));
    ASSERT_TRUE(noisy.has_value());
    EXPECT_LE(noisy->size(), 8192);
    const QSize size = QImage::fromData(*noisy, "PNG").size();
    EXPECT_LT(size.width(), 96);
    EXPECT_EQ(size.width(), size.height() * 2);
    EXPECT_FALSE(veltest::waitOrThrow(buildMediaThumbnail(QByteArray())).has_value());
    EXPECT_FALSE(veltest::waitOrThrow(buildMediaThumbnail("not an image")).has_value());
}

} // namespace media_pointer_test
