#include "vl_studio/core/auth/google_oauth.h"

#include <gtest/gtest.h>

namespace google_oauth_test {

namespace {

QMap<QString, QString> ritorno(const QString& code, const QString& state)
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("state"), state}};
}

class GoogleOAuthTest : public ::testing::Test {
protected:
    QDateTime m_now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    vl::GoogleOAuthPendingLogin m_pending{[this] { return m_now; }, [](qsizetype n) { return QByteArray(n, '\x0f'); }};
};

TEST_F(GoogleOAuthTest, AcceptsOneBoundCallbackOnce)
{
    const QString nonce = m_pending.avvia();
    EXPECT_EQ(nonce, QStringLiteral("0f").repeated(32));
    m_pending.confermaAvvio(QStringLiteral("st"));
    const auto accepted = m_pending.accetta(ritorno(QStringLiteral(" c1 "), QStringLiteral("st")));
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->code, QStringLiteral("c1"));
    EXPECT_EQ(accepted->nonce, nonce);
    EXPECT_FALSE(m_pending.accetta(ritorno(QStringLiteral("c1"), QStringLiteral("st"))).has_value());
    EXPECT_EQ(m_pending.motivoScarto(), QStringLiteral("oauth_callback_already_consumed"));
}

TEST_F(GoogleOAuthTest, RefusesWithAReason)
{
    struct Caso {
        const char* nome;
        int secondi;
        QMap<QString, QString> params;
        const char* motivo;
    };
    const Caso casi[] = {
        {"legacy token", 0, {{QStringLiteral("dash_token"), QStringLiteral("t")}, {QStringLiteral("code"), QStringLiteral("c")}},
         "oauth_callback_legacy_token"},
        {"no code", 0, ritorno(QString(), QStringLiteral("st")), "oauth_callback_missing_code"},
        {"no state", 0, ritorno(QStringLiteral("c"), QStringLiteral(" ")), "oauth_callback_missing_state"},
        {"expired", 301, ritorno(QStringLiteral("c"), QStringLiteral("st")), "oauth_callback_expired"},
        {"mismatch", 0, ritorno(QStringLiteral("c"), QStringLiteral("altro")), "oauth_callback_state_mismatch"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        m_pending.avvia();
        m_pending.confermaAvvio(QStringLiteral("st"));
        m_now = m_now.addSecs(caso.secondi);
        EXPECT_FALSE(m_pending.accetta(caso.params).has_value());
        EXPECT_EQ(m_pending.motivoScarto(), QString::fromLatin1(caso.motivo));
    }
    m_pending.avvia();
    m_pending.confermaAvvio(QStringLiteral("st"));
    m_now = m_now.addSecs(300);
    EXPECT_TRUE(m_pending.accetta(ritorno(QStringLiteral("c"), QStringLiteral("st"))).has_value());
    m_pending.annulla();
    EXPECT_FALSE(m_pending.accetta(ritorno(QStringLiteral("c"), QStringLiteral("st"))).has_value());
    EXPECT_EQ(m_pending.motivoScarto(), QStringLiteral("oauth_callback_unsolicited"));
    EXPECT_THROW(m_pending.confermaAvvio(QStringLiteral("st")), std::logic_error);
}

TEST(GoogleOAuthAddress, ReadsOnlyReturnAddresses)
{
    EXPECT_TRUE(vl::isGoogleOAuthCallbackUri(QUrl(QStringLiteral("vlstudio://oauth-callback?code=c"))));
    EXPECT_TRUE(vl::isGoogleOAuthCallbackUri(QUrl(QStringLiteral("vlstudio:///oauth-callback?code=c"))));
    EXPECT_FALSE(vl::isGoogleOAuthCallbackUri(QUrl(QStringLiteral("https://oauth-callback/?code=c"))));
    EXPECT_FALSE(vl::parseGoogleOAuthCallback(QUrl(QStringLiteral("vlstudio://oauth-callback?code=c&state=s&dash_token=t"))));
    const auto parsed = vl::parseGoogleOAuthCallback(QUrl(QStringLiteral("vlstudio://oauth-callback?code=%20c%20&state=s")));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->value(QStringLiteral("code")), QStringLiteral("c"));
    EXPECT_EQ(vl::uriWithoutGoogleOAuthQuery(QUrl(QStringLiteral("/login?code=c&crea=1"))), QUrl(QStringLiteral("/login?crea=1")));
    EXPECT_EQ(vl::uriWithoutGoogleOAuthQuery(QUrl(QStringLiteral("/login?code=c&state=s"))), QUrl(QStringLiteral("/login")));
}

} // namespace

} // namespace google_oauth_test
