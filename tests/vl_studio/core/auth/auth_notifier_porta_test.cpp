#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "vl_studio/core/i18n/locale_notifier.h"

namespace auth_notifier_porta_test {

namespace {

using veltest::answer;
using Json = nlohmann::ordered_json;

struct CasoPorta {
    const char* nome;
    veltest::FakeAnswer risposta;
    vl::EsitoEntraTipo tipo;
    bool dentro;
    vl::AuthRole ruolo;
    std::optional<QString> errore;
    std::optional<QString> token;
};

class DoorSessionTest : public veltest::AuthNotifierTest {};

class PortaTest : public veltest::AuthNotifierTest, public ::testing::WithParamInterface<CasoPorta> {};

TEST_P(PortaTest, TheDoorOpensWhatTheAnswerSays)
{
    const CasoPorta& caso = GetParam();
    quando("/auth/entra", {caso.risposta});
    quando("/auth/me", {answer(200, R"({"account_type":"studio","has_own_studio":true})")});
    const vl::EsitoEntra esito = veltest::waitOrThrow(
        auth().entraDallaPorta(QStringLiteral("  Ada@Nord.it "), QStringLiteral(" pw "), QStringLiteral(" Studio  Nord ")));
    EXPECT_EQ(esito.tipo, caso.tipo);
    const vl::AuthState state = stato();
    EXPECT_FALSE(state.isLoading);
    EXPECT_EQ(state.isAuthenticated, caso.dentro);
    EXPECT_EQ(state.role, caso.ruolo);
    EXPECT_EQ(state.error, caso.errore);
    EXPECT_EQ(tokenSalvato(), caso.token);
    // The e-mail goes trimmed, the studio id normalised, the password as typed.
    const Json sent = Json::parse(richieste("/auth/entra").at(0).body);
    EXPECT_EQ(sent["email"], "Ada@Nord.it");
    EXPECT_EQ(sent["studio_id"], "studio-nord");
    EXPECT_EQ(sent["password"], " pw ");
    EXPECT_FALSE(sent.contains("scelta"));
}

INSTANTIATE_TEST_SUITE_P(
    Esiti, PortaTest,
    ::testing::Values(
        CasoPorta{"owner", answer(200, R"({"token":"tok-1","studio_id":"Studio Nord","studio_name":"Nord"})"),
                  vl::EsitoEntraTipo::dentro, true, vl::AuthRole::admin, std::nullopt, QStringLiteral("tok-1")},
        CasoPorta{"artist", answer(200, R"({"tipo":"artista","token":"a-1","studio_id":"nord","artist":{"id":7,"name":"Mara"}})"),
                  vl::EsitoEntraTipo::dentro, true, vl::AuthRole::artist, std::nullopt, QStringLiteral("a-1")},
        CasoPorta{"shop", answer(200, R"({"tipo":"negozio","token":"shop-1"})"), vl::EsitoEntraTipo::negozio, false,
                  vl::AuthRole::none, std::nullopt, std::nullopt},
        CasoPorta{"choice", answer(200, R"({"scegli":[{"tipo":"studio","id":"a","nome":"A"},{"id":"b"},3]})"),
                  vl::EsitoEntraTipo::scegli, false, vl::AuthRole::none, std::nullopt, std::nullopt},
        CasoPorta{"unconfirmed", answer(403, R"({"error":"email_not_verified","studio_id":"x"})"),
                  vl::EsitoEntraTipo::emailDaConfermare, false, vl::AuthRole::none,
                  QStringLiteral("email_not_verified"), std::nullopt},
        CasoPorta{"refused", answer(401, R"({"error":"invalid_credentials"})"), vl::EsitoEntraTipo::no, false,
                  vl::AuthRole::none, QStringLiteral("errori.accesso.invalid_credentials"), std::nullopt},
        CasoPorta{"portal without token", answer(200, R"({"tipo":"scuola"})"), vl::EsitoEntraTipo::no, false,
                  vl::AuthRole::none, QStringLiteral("errori.richiesta"), std::nullopt},
        CasoPorta{"server down", answer(502, ""), vl::EsitoEntraTipo::no, false, vl::AuthRole::none,
                  QStringLiteral("Errore server (502)"), std::nullopt}),
    [](const ::testing::TestParamInfo<CasoPorta>& info) {
        std::string name = info.param.nome;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(DoorSessionTest, AnOwnerSessionIsStoredAndUsed)
{
    quando("/auth/entra", {answer(200, R"({"token":"tok-9","studio_id":"Studio Nord","studio_name":"Nord","role":"super_admin"})")});
    quando("/auth/me", {answer(200, R"({"account_type":"studio","has_own_studio":true})")});
    const vl::EsitoEntra esito =
        veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("Ada@Nord.it"), QStringLiteral("pw")));
    EXPECT_EQ(esito.nomeStudio, QStringLiteral("Nord"));
    EXPECT_EQ(esito.email, QStringLiteral("Ada@Nord.it"));
    const vl::AuthState state = stato();
    EXPECT_EQ(state.studioId, QStringLiteral("studio-nord"));
    EXPECT_TRUE(state.hasOwnStudio);
    EXPECT_TRUE(state.isSuperAdmin);
    EXPECT_TRUE(m_container->read(vl::eSuperAdminProvider));
    EXPECT_EQ(auth().studioName, QStringLiteral("Nord"));
    EXPECT_EQ(m_prefs->getString(QStringLiteral("vel_studio_id")), QStringLiteral("studio-nord"));
    EXPECT_EQ(m_prefs->getString(QStringLiteral("vel_user_type")), QStringLiteral("admin"));
    EXPECT_EQ(m_prefs->getString(QStringLiteral("vel_admin_email")), QStringLiteral("ada@nord.it"));
    EXPECT_FALSE(m_prefs->contains(QStringLiteral("vel_auth_token")));
    // The profile was asked with the new session.
    EXPECT_EQ(richieste("/auth/me").at(0).header("X-Dash-Token"), "tok-9");
    EXPECT_TRUE(veltest::waitUntil([&] { return m_log->contains(QStringLiteral("ws+")); }));
    EXPECT_TRUE(m_log->contains(QStringLiteral("telemetria+")));
}

TEST_F(DoorSessionTest, AChosenPlaceGoesBackToTheDoor)
{
    quando("/auth/entra", {answer(200, R"({"scegli":[{"tipo":"scuola","id":"s1","nome":"Scuola","ruolo":"student"},{"id":"b"}]})")});
    const vl::EsitoEntra esito =
        veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("a@b.it"), QStringLiteral("pw")));
    ASSERT_EQ(esito.posti.size(), 2);
    EXPECT_EQ(esito.posti[1].tipo, QStringLiteral("studio"));
    EXPECT_EQ(esito.posti[1].nome, QStringLiteral("b"));
    veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("a@b.it"), QStringLiteral("pw"), {}, esito.posti[0]));
    const Json sent = Json::parse(richieste("/auth/entra").at(1).body);
    EXPECT_EQ(sent["scelta"], (Json{{"tipo", "scuola"}, {"id", "s1"}}));
}

TEST_F(DoorSessionTest, APortalAnswerCanSwitchTheLanguage)
{
    quando("/auth/entra", {answer(200, R"({"tipo":"artista","token":"a-1","artist":{"id":"7","lang":"de","name":"Mara"}})")});
    veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("a@b.it"), QStringLiteral("pw")));
    EXPECT_EQ(m_container->read(vl::localeProvider), QStringLiteral("de"));
    EXPECT_EQ(stato().artistName, QStringLiteral("Mara"));
    EXPECT_EQ(m_prefs->getString(QStringLiteral("vel_artist_id")), QStringLiteral("7"));
    EXPECT_FALSE(m_prefs->contains(QStringLiteral("vel_admin_email")));
}

TEST_F(DoorSessionTest, AHandedOverSessionTheBackEndRejectsIsRemovedAgain)
{
    quando("/auth/me", {answer(401, R"({"error":"unauthorized"})")});
    const bool opened = veltest::waitOrThrow(auth().loginWithOAuthToken(
        QStringLiteral("studio"), false, QStringLiteral("a@b.it"), QStringLiteral("Nord"), QStringLiteral("g-1")));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(tokenSalvato().has_value());
    EXPECT_EQ(stato().error, QStringLiteral("Sessione Google non valida o scaduta. Accedi di nuovo."));
    EXPECT_FALSE(stato().isAuthenticated);
}

TEST_F(DoorSessionTest, RegistrationWaitingForTheCodeOpensNoSession)
{
    quando("/auth/register-studio", {answer(200, R"({"email_verify_required":true,"token":"  "})")});
    vl::AuthApi::RegisterStudio data;
    data.accountType = QStringLiteral("independent_artist");
    data.email = QStringLiteral("a@b.it");
    data.password = QStringLiteral("Abcdefg1!");
    data.studioName = QStringLiteral("Mara");
    const std::optional<Json> result = veltest::waitOrThrow(auth().registerStudio(data));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(stato().isAuthenticated);
    EXPECT_FALSE(stato().error.has_value());
    EXPECT_FALSE(vl::permessoDopoBenvenuto);
    EXPECT_EQ(Json::parse(richieste("/auth/register-studio").at(0).body)["account_type"], "artist");
}

TEST_F(DoorSessionTest, NewPasswordWithEnterAgainGoesThroughTheDoor)
{
    quando("/auth/nuova-password", {answer(200, R"({"entra_di_nuovo":true})")});
    quando("/auth/entra", {answer(401, R"({"error":"invalid_credentials"})")});
    veltest::waitOrThrow(auth().nuovaPassword(QStringLiteral(" 123 "), QStringLiteral("a@b.it"), QStringLiteral("Nuova1!x")));
    ASSERT_EQ(richieste("/auth/entra").size(), 1u);
    EXPECT_EQ(Json::parse(richieste("/auth/entra").at(0).body)["password"], "Nuova1!x");
    EXPECT_EQ(Json::parse(richieste("/auth/nuova-password").at(0).body)["codice"], "123");
}

} // namespace

} // namespace auth_notifier_porta_test
