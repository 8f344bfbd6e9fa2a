#include "platform/http/multipart_body.h"

#include <gtest/gtest.h>

namespace multipart_body_test {

namespace {

TEST(MultipartBody, WritesFieldsAndFilesInOrder)
{
    velplat::MultipartBody form("B");
    form.addField(QStringLiteral("titolo"), QStringLiteral("Bozza è"));
    form.addFile(QStringLiteral("file"), QStringLiteral("a.png"), "image/png", QByteArray("\x89PNG", 4));
    form.addFile(QStringLiteral("grezzo"), QStringLiteral("x"), QByteArray(), "dati");

    EXPECT_EQ(form.contentType(), QByteArray("multipart/form-data; boundary=B"));
    const QByteArray expected = "--B\r\n"
                                "Content-Disposition: form-data; name=\"titolo\"\r\n\r\n"
                                "Bozza \xc3\xa8\r\n"
                                "--B\r\n"
                                "Content-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
                                "Content-Type: image/png\r\n\r\n"
                                "\x89PNG\r\n"
                                "--B\r\n"
                                "Content-Disposition: form-data; name=\"grezzo\"; filename=\"x\"\r\n"
                                "Content-Type: application/octet-stream\r\n\r\n"
                                "dati\r\n"
                                "--B--\r\n";
    EXPECT_EQ(form.bytes(), expected);
}

TEST(MultipartBody, NamesCannotBreakOutOfTheirHeader)
{
    velplat::MultipartBody form("B");
    form.addFile(QStringLiteral("f"), QStringLiteral("a\"\r\nX-Evil: 1.png"), "text/plain\r\nX-Evil: 2", "d");
    const QByteArray bytes = form.bytes();
    EXPECT_FALSE(bytes.contains("\r\nX-Evil"));
    EXPECT_TRUE(bytes.contains("filename=\"a%22%0D%0AX-Evil: 1.png\""));
}

TEST(MultipartBody, EveryBodyGetsItsOwnBoundary)
{
    EXPECT_NE(velplat::MultipartBody().boundary(), velplat::MultipartBody().boundary());
}

} // namespace

} // namespace multipart_body_test
