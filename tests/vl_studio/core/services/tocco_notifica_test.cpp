#include "vl_studio/core/services/tocco_notifica.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace tocco_notifica_test {

namespace {

const QString kRef = QStringLiteral("cli_abcd_abcdefghijklmnopqrstuvwxyzab");

TEST(ToccoNotificaTest, ReadsClientReferencePayloads)
{
    ASSERT_TRUE(vl::eRiferimentoChat(kRef));
    struct Case {
        QString payload;
        std::optional<vl::CaricoRiferimento> expected;
    };
    const Case cases[] = {
        {QStringLiteral("rif:") + kRef, vl::CaricoRiferimento{kRef, std::nullopt}},
        {QStringLiteral("rif: ") + kRef + QStringLiteral(" :host: s9 "), vl::CaricoRiferimento{kRef, QStringLiteral("s9")}},
        {QStringLiteral("rif:") + kRef + QStringLiteral(":host:"), vl::CaricoRiferimento{kRef, std::nullopt}},
        // 27 letters in the last part: not a reference.
        {QStringLiteral("rif:cli_abcd_abcdefghijklmnopqrstuvwxyza"), std::nullopt},
        {QStringLiteral("rif:CLI_abcd_abcdefghijklmnopqrstuvwxyzab"), std::nullopt},
        {kRef, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        EXPECT_EQ(vl::leggiCaricoRiferimento(c.payload), c.expected);
    }
    EXPECT_EQ(vl::leggiCaricoRichiama(QStringLiteral("richiama:") + kRef + QStringLiteral(":host:s1")),
              (vl::CaricoRiferimento{kRef, QStringLiteral("s1")}));
    EXPECT_EQ(vl::leggiCaricoRichiama(QStringLiteral("rif:") + kRef), std::nullopt);
}

TEST(ToccoNotificaTest, AppointmentAndChannelRoutes)
{
    struct Case {
        const char* payload;
        std::optional<QString> appointment;
        std::optional<QString> channels;
    };
    const Case cases[] = {
        {"appuntamento:   ", QStringLiteral("/appointments"), std::nullopt},
        {"appuntamento: a b&c ", QStringLiteral("/appointments?apri=a%20b%26c"), std::nullopt},
        {"canali: whatsapp ", std::nullopt, QStringLiteral("/channels?canale=whatsapp")},
        {"canali:meta_ads", std::nullopt, QStringLiteral("/channels?canale=meta_ads")},
        {"canali:telegram", std::nullopt, QStringLiteral("/channels")},
        {"calendar:today", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(vl::rottaDaCaricoAppuntamento(QString::fromUtf8(c.payload)), c.appointment);
        EXPECT_EQ(vl::rottaDaPayloadCanali(QString::fromUtf8(c.payload)), c.channels);
    }
}

TEST(ToccoNotificaTest, ChatKeySplitsAtHost)
{
    auto key = vl::dividiChiaveChat(QStringLiteral(" 39333 :host: s9 "));
    EXPECT_EQ(key.id, QStringLiteral("39333"));
    EXPECT_EQ(key.hostStudioId, QStringLiteral("s9"));
    key = vl::dividiChiaveChat(QStringLiteral(":host:s9"));
    EXPECT_EQ(key.id, QStringLiteral(":host:s9"));
    EXPECT_FALSE(key.hostStudioId);
    key = vl::dividiChiaveChat(QStringLiteral("39333:host: "));
    EXPECT_EQ(key.id, QStringLiteral("39333"));
    EXPECT_FALSE(key.hostStudioId);
}

TEST(ToccoNotificaTest, ResolvesReferenceThroughTheBackEnd)
{
    std::vector<std::pair<QString, nlohmann::ordered_json>> sent;
    nlohmann::ordered_json answer = {{"wa_user_id", " 39333 "}};
    bool fail = false;
    vl::PostJson post = [&](QString path, nlohmann::ordered_json body) -> QCoro::Task<nlohmann::ordered_json> {
        sent.emplace_back(path, body);
        if (fail)
            throw std::runtime_error("offline");
        co_return answer;
    };

    EXPECT_EQ(veltest::waitOrThrow(vl::risolviRiferimentoChat(kRef, post, QStringLiteral("s9"))),
              QStringLiteral("39333"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, QStringLiteral("/chat/da-notifica"));
    EXPECT_EQ(sent[0].second.dump(), R"({"client_ref":"cli_abcd_abcdefghijklmnopqrstuvwxyzab","host_studio_id":"s9"})");

    // Without a host the body carries only the reference.
    veltest::waitOrThrow(vl::risolviRiferimentoChat(kRef, post, QStringLiteral("  ")));
    EXPECT_FALSE(sent.back().second.contains("host_studio_id"));

    answer = {{"wa_user_id", "   "}};
    EXPECT_EQ(veltest::waitOrThrow(vl::risolviRiferimentoChat(kRef, post, std::nullopt)), std::nullopt);
    fail = true;
    EXPECT_EQ(veltest::waitOrThrow(vl::risolviRiferimentoChat(kRef, post, std::nullopt)), std::nullopt);

    // A malformed reference never reaches the back end.
    const size_t before = sent.size();
    EXPECT_EQ(veltest::waitOrThrow(vl::risolviRiferimentoChat(QStringLiteral("cli_x"), post, std::nullopt)), std::nullopt);
    EXPECT_EQ(sent.size(), before);
}

} // namespace

} // namespace tocco_notifica_test
