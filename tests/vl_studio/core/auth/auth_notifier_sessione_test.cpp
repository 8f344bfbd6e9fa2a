#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "platform/async/delay.h"

#include <QtMessageHandler>

namespace auth_notifier_sessione_test {

namespace {

using veltest::answer;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

class SessioneTest : public veltest::AuthNotifierTest {
protected:
    void salvaSessione(const QString& token, const QString& userType = QStringLiteral("admin"))
    {
        veltest::waitOrThrow(m_store->write(QStringLiteral("vel_auth_token"), token));
        m_prefs->setString(QStringLiteral("vel_studio_id"), QStringLiteral("studio-nord"));
        m_prefs->setString(QStringLiteral("vel_user_type"), userType);
        m_prefs->setString(QStringLiteral("vel_admin_email"), QStringLiteral("o@nord.it"));
        m_prefs->setString(QStringLiteral("vel_artist_id"), QStringLiteral("art-7"));
    }

    bool chiaviTolte() const
    {
        for (const char* key : {"vel_studio_id", "vel_user_type", "vel_artist_id", "vel_admin_email"}) {
            if (m_prefs->contains(QString::fromLatin1(key)))
                return false;
        }
        return true;
    }
};

TEST_F(SessioneTest, StartUpRestoresTheStoredSession)
{
    salvaSessione(QStringLiteral("tok-s"));
    quando("/auth/me", {answer(200, R"({"email":"Owner@Nord.it","role":"super_admin","account_type":"studio"})")});
    veltest::waitOrThrow(auth().init());
    const vl::AuthState state = stato();
    EXPECT_TRUE(state.isAuthenticated);
    EXPECT_FALSE(state.isLoading);
    EXPECT_EQ(state.role, vl::AuthRole::admin);
    EXPECT_EQ(state.email, QStringLiteral("Owner@Nord.it"));
    EXPECT_EQ(state.studioId, QStringLiteral("studio-nord"));
    EXPECT_TRUE(state.isSuperAdmin);
    EXPECT_EQ(richieste("/auth/me").at(0).header("X-Dash-Token"), "tok-s");
    EXPECT_FALSE(m_log->contains(QStringLiteral("prova")));
}

TEST_F(SessioneTest, StartUpMovesAPlainTokenIntoTheSecureStore)
{
    m_prefs->setString(QStringLiteral("vel_auth_token"), QStringLiteral("tok-vecchio"));
    m_prefs->setString(QStringLiteral("vel_studio_id"), QStringLiteral("studio-nord"));
    quando("/auth/me", {answer(200, R"({"email":"o@nord.it"})")});
    veltest::waitOrThrow(auth().init());
    EXPECT_TRUE(stato().isAuthenticated);
    EXPECT_FALSE(m_prefs->contains(QStringLiteral("vel_auth_token")));
    EXPECT_EQ(tokenSalvato(), QStringLiteral("tok-vecchio"));
}

TEST_F(SessioneTest, ARejectedSessionAtStartUpSignsOutWithoutTheDemo)
{
    salvaSessione(QStringLiteral("tok-s"));
    quando("/auth/me", {answer(401, R"({"error":"unauthorized"})")});
    veltest::waitOrThrow(auth().init());
    EXPECT_EQ(stato(), vl::AuthState::signedOut());
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_TRUE(chiaviTolte());
    EXPECT_FALSE(m_log->contains(QStringLiteral("prova")));
    EXPECT_EQ(richieste("/auth/logout").size(), 1u);
}

TEST_F(SessioneTest, AnArtistProfileThatIsNotOkSignsOut)
{
    salvaSessione(QStringLiteral("tok-a"), QStringLiteral("artist"));
    quando("/artist/me", {answer(200, R"({"ok":false})")});
    veltest::waitOrThrow(auth().init());
    EXPECT_FALSE(stato().isAuthenticated);
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_EQ(richieste("/artist/me").at(0).header("X-Artist-Token"), "tok-a");
}

TEST_F(SessioneTest, WithoutAnAnswerTheSessionStaysAndTheProfileIsRetried)
{
    salvaSessione(QStringLiteral("tok-s"));
    quando("/auth/me", {answer(503, ""), answer(503, ""), answer(200, R"({"email":"nuova@nord.it"})")});
    auth().attesePerRiprovare = {1ms, 1ms, 1ms};
    veltest::waitOrThrow(auth().init());
    const vl::AuthState kept = stato();
    EXPECT_TRUE(kept.isAuthenticated);
    EXPECT_EQ(kept.role, vl::AuthRole::admin);
    EXPECT_EQ(kept.email, QStringLiteral("o@nord.it"));
    EXPECT_TRUE(veltest::waitUntil([&] { return stato().email == QStringLiteral("nuova@nord.it"); }));
    EXPECT_EQ(tokenSalvato(), QStringLiteral("tok-s"));
}

TEST_F(SessioneTest, ARejectedRetrySignsOutIntoTheDemo)
{
    salvaSessione(QStringLiteral("tok-s"));
    quando("/auth/me", {answer(500, ""), answer(401, "{}")});
    auth().attesePerRiprovare = {1ms};
    veltest::waitOrThrow(auth().init());
    EXPECT_TRUE(veltest::waitUntil([&] { return stato().studioId == QStringLiteral("studio-di-prova"); }));
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_TRUE(chiaviTolte());
}

TEST_F(SessioneTest, WithoutAStoredSessionStartUpEntersTheDemo)
{
    veltest::waitOrThrow(auth().init());
    const vl::AuthState state = stato();
    EXPECT_TRUE(state.isAuthenticated);
    EXPECT_EQ(state.studioId, QStringLiteral("studio-di-prova"));
    EXPECT_TRUE(state.hasOwnStudio);
    EXPECT_TRUE(state.needsLegalAcceptance);
    EXPECT_FALSE(state.isLoading);
    EXPECT_TRUE(m_client->isAuthenticated());
    EXPECT_TRUE(m_server.seen().empty());
}

TEST_F(SessioneTest, WithoutTheGuidedDemoTheSignInScreenIsShownInstead)
{
    m_conProva = false;
    veltest::waitOrThrow(auth().init());
    EXPECT_EQ(stato(), vl::AuthState::signedOut());
}

TEST_F(SessioneTest, A401OnTheSessionProbeSignsOutIntoTheDemo)
{
    entraComeTitolare();
    quando("/auth/me", {answer(401, "{}")});
    EXPECT_THROW(veltest::waitOrThrow(vl::AuthApi(m_client).getMe()), vl::HttpFailure);
    EXPECT_TRUE(veltest::waitUntil([&] { return stato().studioId == QStringLiteral("studio-di-prova"); }));
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_TRUE(chiaviTolte());
}

TEST_F(SessioneTest, SignOutRunsItsStepsInOrderAndEndsInTheDemo)
{
    m_terminiAccettati = true;
    entraComeTitolare();
    vl::permessoDopoBenvenuto = true;
    veltest::waitOrThrow(auth().logout());
    const QStringList expected{QStringLiteral("push-"),   QStringLiteral("telemetria-"), QStringLiteral("notifiche"),
                               QStringLiteral("righe"),   QStringLiteral("pdf"),         QStringLiteral("ws-"),
                               QStringLiteral("dati"),    QStringLiteral("affiliazioni"), QStringLiteral("buste"),
                               QStringLiteral("deposito"), QStringLiteral("tela"),       QStringLiteral("prova")};
    EXPECT_EQ(*m_log, expected);
    EXPECT_EQ(richieste("/auth/logout").size(), 1u);
    EXPECT_EQ(richieste("/auth/logout").at(0).header("X-Dash-Token"), "tok-1");
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_TRUE(chiaviTolte());
    EXPECT_FALSE(vl::permessoDopoBenvenuto);
    const vl::AuthState state = stato();
    EXPECT_EQ(state.studioId, QStringLiteral("studio-di-prova"));
    EXPECT_FALSE(state.needsLegalAcceptance);
    EXPECT_FALSE(state.email.has_value());
}

TEST_F(SessioneTest, TheTourFromOnesOwnStudioKeepsTelemetryQuietUntilTheReturn)
{
    m_terminiAccettati = true;
    entraComeTitolare();
    veltest::waitOrThrow(auth().entraNelGiroDalTuoStudio());
    ASSERT_TRUE(*m_demoOn);
    ASSERT_TRUE(*m_giroDalTuoStudio);
    EXPECT_EQ(m_log->filter(QStringLiteral("telemetria")), QStringList{QStringLiteral("telemetria-")});

    m_log->clear();
    veltest::waitOrThrow(auth().esciDallaProva());
    EXPECT_FALSE(*m_demoOn);
    EXPECT_EQ(stato().studioId, QStringLiteral("studio-nord"));
    const QStringList dopo = m_log->filter(QStringLiteral("telemetria"));
    ASSERT_FALSE(dopo.isEmpty());
    EXPECT_FALSE(dopo.contains(QStringLiteral("telemetria-")));
    EXPECT_EQ(dopo.last(), QStringLiteral("telemetria+"));
}

TEST_F(SessioneTest, SignOutCompletesWhenTheBackEndIsDown)
{
    entraComeTitolare();
    quando("/auth/logout", {answer(503, "")});
    veltest::waitOrThrow(auth().logout());
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_EQ(stato().studioId, QStringLiteral("studio-di-prova"));
}

TEST_F(SessioneTest, ALocalStoreThatNeverOpensDoesNotHoldSignOutAndIsForgottenWhenItDoes)
{
    auto aperto = std::make_shared<bool>(false);
    auto log = m_log;
    m_limiteDeposito = 50ms;
    m_dimenticaDeposito = [aperto, log](velplat::ProviderContainer&) -> QCoro::Task<> {
        // Like a store whose key waits on a keychain prompt nobody answers yet.
        while (!*aperto)
            co_await velplat::delay(10ms);
        log->append(QStringLiteral("deposito"));
    };
    entraComeTitolare();
    veltest::waitOrThrow(auth().logout());
    EXPECT_EQ(stato().studioId, QStringLiteral("studio-di-prova"));
    EXPECT_TRUE(m_log->contains(QStringLiteral("prova")));
    EXPECT_FALSE(m_log->contains(QStringLiteral("deposito")));
    *aperto = true;
    EXPECT_TRUE(veltest::waitUntil([&] { return m_log->contains(QStringLiteral("deposito")); }));
}

TEST_F(SessioneTest, TokensNeverReachALogLine)
{
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
        lines.append(line);
    });
    salvaSessione(QStringLiteral("tok-segreto"));
    quando("/auth/me", {answer(503, "{\"error\":\"tok-segreto\"}"), answer(401, "{}")});
    auth().attesePerRiprovare = {1ms};
    veltest::waitOrThrow(auth().init());
    veltest::waitUntil([&] { return stato().studioId == QStringLiteral("studio-di-prova"); });
    qInstallMessageHandler(previous);
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("tok-segreto"))) << line.toStdString();
}

TEST_F(SessioneTest, ABranchSwitchMovesTheSessionToTheNewStudio)
{
    entraComeTitolare();
    quando("/auth/switch-sede", {answer(200, R"({"ok":true,"token":"tok-2","studio_id":"Sede  Due"})")});
    quando("/auth/me", {answer(200, R"({"account_type":"studio"})")});
    EXPECT_TRUE(veltest::waitOrThrow(auth().switchSede(QStringLiteral(" Sede Due "))));
    EXPECT_EQ(Json::parse(richieste("/auth/switch-sede").at(0).body), (Json{{"studio_id", "sede-due"}}));
    const vl::AuthState state = stato();
    EXPECT_EQ(state.studioId, QStringLiteral("sede-due"));
    EXPECT_EQ(state.email, QStringLiteral("o@nord.it"));
    EXPECT_EQ(tokenSalvato(), QStringLiteral("tok-2"));
    EXPECT_EQ(m_prefs->getString(QStringLiteral("vel_studio_id")), QStringLiteral("sede-due"));
    EXPECT_EQ(richieste("/auth/me").back().header("X-Dash-Token"), "tok-2");
    EXPECT_TRUE(veltest::waitUntil([&] { return m_log->contains(QStringLiteral("ws+")); }));
    EXPECT_LT(m_log->indexOf(QStringLiteral("ws-")), m_log->indexOf(QStringLiteral("ws+")));
    EXPECT_TRUE(m_log->contains(QStringLiteral("sedi")));
}

TEST_F(SessioneTest, ARefusedBranchSwitchKeepsTheOldStudio)
{
    entraComeTitolare();
    quando("/auth/switch-sede", {answer(200, R"({"ok":false,"error":"sede_not_in_group"})")});
    EXPECT_FALSE(veltest::waitOrThrow(auth().switchSede(QStringLiteral("altra"))));
    EXPECT_EQ(stato().studioId, QStringLiteral("studio-nord"));
    EXPECT_EQ(stato().error, QStringLiteral("errori.accesso.sede_not_in_group"));
    EXPECT_EQ(tokenSalvato(), QStringLiteral("tok-1"));
}

TEST_F(SessioneTest, OnlyAStudioOwnerMaySwitchBranch)
{
    quando("/auth/entra", {answer(200, R"({"tipo":"artista","token":"a-1","studio_id":"nord"})")});
    veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("a@b.it"), QStringLiteral("pw")));
    EXPECT_FALSE(veltest::waitOrThrow(auth().switchSede(QStringLiteral("altra"))));
    EXPECT_TRUE(richieste("/auth/switch-sede").empty());
    EXPECT_FALSE(veltest::waitOrThrow(auth().switchAccountType(QStringLiteral("studio"))).has_value());
    EXPECT_EQ(stato().error, QStringLiteral("Operazione non disponibile"));
    EXPECT_TRUE(richieste("/auth/switch-account-type").empty());
}

} // namespace

} // namespace auth_notifier_sessione_test
