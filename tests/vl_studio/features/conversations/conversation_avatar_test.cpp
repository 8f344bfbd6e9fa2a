#include "vl_studio/features/conversations/conversation_avatar.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace conversation_avatar_test {

namespace {

using vl::conversations::ConversationAvatar;
using vl::conversations::conversationAvatarInitials;

TEST(ConversationAvatarInitials, FromTheNameElseFromTheClientId)
{
    const struct {
        const char* nome;
        const char* clientId;
        int lettere;
        const char* atteso;
    } casi[] = {
        {"anna maria rossi", "39333", 2, "AM"},
        {"  bea  ", "39333", 2, "BE"},
        {"z", "39333", 2, "Z"},
        {"anna rossi", "39333", 1, "A"},
        {"", "+39 333 123 4567", 2, "67"},
        {"   ", "ig_abc", 2, "ig"},
        {"", "x", 2, "x"},
        {"", "", 2, "?"},
        {"", "ig_a7", 2, "ig"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(conversationAvatarInitials(QString::fromUtf8(caso.nome), QString::fromUtf8(caso.clientId), caso.lettere),
                  QString::fromUtf8(caso.atteso))
            << caso.nome << " / " << caso.clientId;
    }
}

TEST(ConversationAvatar, ShowsThePictureFromItsAddressAndInitialsWithoutOne)
{
    QImage rossa(8, 8, QImage::Format_ARGB32);
    rossa.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rossa.save(&buffer, "PNG");
    veltest::FakeBackEnd server([png](const veltest::SeenRequest&, int) {
        // Closed after each answer, so the server stops at once at the end.
        veltest::FakeAnswer risposta = veltest::answer(200, png.toStdString(), {{"Connection", "close"}});
        risposta.contentType = "image/png";
        return risposta;
    });

    ConversationAvatar conFoto(QStringLiteral("  ") + server.origin() + QStringLiteral("/foto.png "),
                               QStringLiteral("39333"), QStringLiteral("Anna Rossi"));
    EXPECT_EQ(conFoto.indirizzoFoto(), server.origin() + QStringLiteral("/foto.png"));
    EXPECT_EQ(conFoto.size(), QSize(40, 40));
    EXPECT_EQ(conFoto.accessibleName(), QStringLiteral("Anna Rossi"));
    ASSERT_TRUE(veltest::waitUntil([&] { return conFoto.fotoCaricata(); }));

    ConversationAvatar soloSpazi(QStringLiteral("   "), QStringLiteral("39333"), QString());
    EXPECT_TRUE(soloSpazi.indirizzoFoto().isEmpty()) << "an address of spaces is no picture";
    EXPECT_EQ(soloSpazi.initials(), QStringLiteral("33"));
    EXPECT_FALSE(soloSpazi.accessibleName().isEmpty());
}

} // namespace

} // namespace conversation_avatar_test
