// The first screen: what the door receives and what each of its outcomes shows.
#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/features/auth/porta_accesso.h"
#include "vl_studio/features/store/sessione_negozio.h"
#include "vl_studio/shared/kit/vel_action_button.h"

#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"
#include "platform/state/provider_container.h"

#include "tests/support/task_wait.h"

using namespace vl::store;

namespace veltest {
namespace login_porta_esiti_test {
namespace {

vl::EsitoEntra esito(vl::EsitoEntraTipo tipo, QString nome = {}, QString email = {})
{
    vl::EsitoEntra e;
    e.tipo = tipo;
    e.nomeStudio = std::move(nome);
    e.email = std::move(email);
    return e;
}

TEST_F(LoginTest, TheDoorGetsTheTypedValuesAndItsOutcomeDecidesWhereToGo)
{
    vl::EsitoEntra negozio = esito(vl::EsitoEntraTipo::negozio);
    negozio.risposta = {{"token", "t"}, {"negozio", {{"nome", "Inchiostri Rossi"}}}};
    vl::EsitoEntra negozioSenzaDati = esito(vl::EsitoEntraTipo::negozio);
    negozioSenzaDati.risposta = {{"token", "t"}};
    const struct {
        const char* name;
        vl::EsitoEntra esito;
        QStringList navigazioni;
        QString avviso;
    } cases[] = {
        {"inside with a name", esito(vl::EsitoEntraTipo::dentro, QStringLiteral(" Atelier Nord "), QStringLiteral("a@b.it")),
         {QStringLiteral("/")},
         t(QStringLiteral("auth.entrato_in"), {{QStringLiteral("studio"), QStringLiteral("Atelier Nord")},
                                               {QStringLiteral("email"), QStringLiteral("a@b.it")}})},
        {"inside without a name", esito(vl::EsitoEntraTipo::dentro), {QStringLiteral("/")}, {}},
        {"a shop", negozio, {QStringLiteral("/negozio")},
         t(QStringLiteral("auth.entrato_in"), {{QStringLiteral("studio"), QStringLiteral("Inchiostri Rossi")},
                                               {QStringLiteral("email"), QStringLiteral("mario@negozio.it")}})},
        {"a shop without its data", negozioSenzaDati, {QStringLiteral("/negozio")}, {}},
        {"refused", esito(vl::EsitoEntraTipo::no), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finta = std::make_shared<FintaPorta>();
        finta->esiti.push_back(c.esito);
        apri();
        scrivi(QStringLiteral("login_id_studio"), QStringLiteral(" Atelier Nord "));
        scrivi(QStringLiteral("login_email"), QStringLiteral("  mario@negozio.it "));
        scrivi(QStringLiteral("login_password"), QStringLiteral(" Segreta1! "));
        premi(QStringLiteral("login_invia"));
        ASSERT_TRUE(finche([&] { return finta->porta.size() == 1; }));
        EXPECT_EQ(finta->porta[0].email, QStringLiteral("mario@negozio.it"));
        EXPECT_EQ(finta->porta[0].password, QStringLiteral(" Segreta1! "));
        EXPECT_EQ(finta->porta[0].studioId, QStringLiteral(" Atelier Nord "));
        EXPECT_FALSE(finta->porta[0].scelta.has_value());
        if (c.navigazioni.isEmpty()) {
            // The fake door answers at once and the screen handles the answer in the same turn;
            // anything that posted is delivered here.
            veltest::processPostedEvents();
        } else {
            ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
        }
        EXPECT_EQ(finta->navigazioni, c.navigazioni);
        EXPECT_EQ(avviso(), c.avviso);
        vl::PortaAvvisi::nascondi();
        delete screen;
    }
}

// In-memory preferences and secure store for the life of a test, and a shop session whose
// back end is out of reach (the hand-over needs none).
struct NegozioInMemoria {
    NegozioInMemoria()
    {
        vl::DevicePreferences::setInstance(prefs.get());
        vl::SecureTokenStorage::setStore(store.get());
    }
    ~NegozioInMemoria()
    {
        vl::SecureTokenStorage::setStore(nullptr);
        vl::DevicePreferences::setInstance(nullptr);
    }
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    velplat::ProviderContainer container{std::vector<velplat::ProviderOverride>{vl::apiClientProvider.overrideWithValue(
        std::make_shared<vl::ApiClient>(vl::ApiClient::Config{.builtInBaseUrl = QStringLiteral("http://127.0.0.1:1"), .timeouts = {}}))}};
};

TEST_F(LoginTest, AShopOutcomeOpensTheShopSessionBeforeGoingToTheShop)
{
    const struct {
        const char* name;
        nlohmann::ordered_json risposta;
        std::optional<QString> gettone;
        QString avviso;
    } cases[] = {
        {"a shop with its token",
         {{"tipo", "negozio"}, {"gettone", "g-porta"}, {"negozio", {{"nome", "Inchiostri Rossi"}}}},
         QStringLiteral("g-porta"),
         t(QStringLiteral("auth.entrato_in"), {{QStringLiteral("studio"), QStringLiteral("Inchiostri Rossi")},
                                               {QStringLiteral("email"), QStringLiteral("mario@negozio.it")}})},
        // No token, no shop session: the shop's own access screen takes over, without a greeting.
        {"a shop without a token", {{"tipo", "negozio"}, {"negozio", {{"nome", "Inchiostri Rossi"}}}}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NegozioInMemoria negozio;
        finta = std::make_shared<FintaPorta>();
        finta->entraNegozio = vl::auth::portaDalContenitore(negozio.container, {}).entraNegozio;
        vl::EsitoEntra daNegozio = esito(vl::EsitoEntraTipo::negozio);
        daNegozio.risposta = c.risposta;
        finta->esiti.push_back(daNegozio);
        apri();
        scrivi(QStringLiteral("login_email"), QStringLiteral("mario@negozio.it"));
        premi(QStringLiteral("login_invia"));
        ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
        EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/negozio")});
        EXPECT_EQ(avviso(), c.avviso);
        const vl::store::StatoNegozio stato = negozio.container.read(vl::store::sessioneNegozioProvider);
        EXPECT_EQ(stato.gettone, c.gettone);
        if (c.gettone) {
            EXPECT_EQ(stato.dati->campo("nome"), QStringLiteral("Inchiostri Rossi"));
        }
        EXPECT_EQ(waitOrThrow(negozio.store->read(QStringLiteral("vel_negozio_gettone"))), c.gettone);
        vl::PortaAvvisi::nascondi();
        delete screen;
    }
}

TEST_F(LoginTest, TheSessionErrorShowsInTheBoxExceptTheUnconfirmedMarker)
{
    apri();
    auto* box = trova<QLabel>(QStringLiteral("login_errore"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    vl::AuthState stato;
    stato.error = QStringLiteral("Password errata");
    finta->cambia(stato);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("Password errata"));
    stato.error = QStringLiteral("email_not_verified");
    finta->cambia(stato);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(LoginTest, WhileLoadingTheDoorButtonsAreDisabled)
{
    apri();
    vl::AuthState stato;
    stato.isLoading = true;
    finta->cambia(stato);
    for (const char* key : {"login_invia", "login_password_dimenticata", "google-sign-in-button"})
        EXPECT_FALSE(trova<QAbstractButton>(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_TRUE(trova<vl::VelActionButton>(QStringLiteral("login_invia"))->isBusy());
    stato.isLoading = false;
    finta->cambia(stato);
    for (const char* key : {"login_invia", "login_password_dimenticata", "google-sign-in-button"})
        EXPECT_TRUE(trova<QAbstractButton>(QString::fromLatin1(key))->isEnabled()) << key;
}

TEST_F(LoginTest, AChosenPlaceGoesBackToTheDoorAndTheChoiceCanRepeat)
{
    vl::PostoAccesso roma{QStringLiteral("studio"), QStringLiteral("roma"), QStringLiteral("Roma"), {}};
    vl::PostoAccesso milano{QStringLiteral("studio"), QStringLiteral("milano"), QStringLiteral("Milano"), {}};
    vl::EsitoEntra scegli = esito(vl::EsitoEntraTipo::scegli);
    scegli.posti = {roma, milano};
    finta->esiti = {scegli, scegli, esito(vl::EsitoEntraTipo::dentro, QStringLiteral("Milano"), QStringLiteral("a@b.it"))};
    finta->sceltePosto = {roma, milano};
    apri();
    scrivi(QStringLiteral("login_email"), QStringLiteral("a@b.it"));
    scrivi(QStringLiteral("login_password"), QStringLiteral("pw"));
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    ASSERT_EQ(finta->porta.size(), 3u);
    EXPECT_EQ(finta->postiMostrati.size(), 2);
    EXPECT_EQ(finta->postiMostrati[0], scegli.posti);
    EXPECT_EQ(finta->porta[1].scelta, roma);
    EXPECT_EQ(finta->porta[2].scelta, milano);
    EXPECT_EQ(finta->porta[2].password, QStringLiteral("pw"));
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
}

TEST_F(LoginTest, AClosedPlaceChoiceLeavesTheScreenAsItWas)
{
    vl::EsitoEntra scegli = esito(vl::EsitoEntraTipo::scegli);
    scegli.posti = {vl::PostoAccesso{QStringLiteral("studio"), QStringLiteral("roma"), QStringLiteral("Roma"), {}}};
    finta->esiti = {scegli};
    finta->sceltePosto = {std::nullopt};
    apri();
    scrivi(QStringLiteral("login_email"), QStringLiteral("a@b.it"));
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return finta->postiMostrati.size() == 1; }));
    // The choice answers at once and the screen handles it in the same turn; anything that
    // posted is delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(finta->porta.size(), 1u);
    EXPECT_TRUE(finta->navigazioni.isEmpty());
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_email"))->text(), QStringLiteral("a@b.it"));
}

TEST_F(LoginTest, AnUnconfirmedEmailAsksForTheCodeThenSignsInToTheOverview)
{
    vl::EsitoEntra attesa = esito(vl::EsitoEntraTipo::emailDaConfermare);
    attesa.studioId = QStringLiteral("atelier-nord");
    finta->esiti = {attesa};
    finta->codiceValido = true;
    apri();
    scrivi(QStringLiteral("login_email"), QStringLiteral("a@b.it"));
    scrivi(QStringLiteral("login_password"), QStringLiteral("pw"));
    premi(QStringLiteral("login_invia"));
    scrivi(QStringLiteral("verifica_email_codice"), QStringLiteral("123456"));
    premi(QStringLiteral("verifica_email_conferma"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(finta->codici, QStringList{QStringLiteral("123456|a@b.it")});
    EXPECT_EQ(finta->dopoVerifica, (QStringList{QStringLiteral("studio"), QStringLiteral("a@b.it"), QStringLiteral("pw"),
                                                QStringLiteral("atelier-nord")}));
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_FALSE(finta->permesso.has_value());
}

TEST_F(LoginTest, GoogleStartsWithTheNormalisedStudioIdAndOpensTheBrowser)
{
    finta->avvioGoogle = nlohmann::ordered_json{{"state", "st-1"}, {"auth_url", "https://accounts.example/auth?x=1"}};
    apri();
    scrivi(QStringLiteral("login_id_studio"), QStringLiteral("  Atelier   Nord Est "));
    premi(QStringLiteral("google-sign-in-button"));
    ASSERT_TRUE(finche([&] { return !finta->aperti.isEmpty(); }));
    EXPECT_EQ(finta->avviiGoogle, QStringList{QStringLiteral("atelier-nord-est")});
    EXPECT_EQ(finta->aperti.first(), QUrl(QStringLiteral("https://accounts.example/auth?x=1")));
    const vl::GoogleOAuthPendingLogin& pending = vl::GoogleOAuthLinkHandler::instance().pending();
    EXPECT_EQ(pending.state(), QStringLiteral("st-1"));
    EXPECT_TRUE(pending.nonce().has_value());
    EXPECT_EQ(avviso(), QString());
}

TEST_F(LoginTest, AGoogleStartThatFailsForgetsTheAttemptAndSaysSo)
{
    const struct {
        const char* name;
        std::optional<nlohmann::ordered_json> risposta;
        bool browserOk;
        const char* avviso;
        int aperti;
    } cases[] = {
        {"no answer", std::nullopt, true, "auth.google_sign_in_start_error", 0},
        {"answer without state", nlohmann::ordered_json{{"auth_url", "https://x.example"}}, true,
         "auth.google_sign_in_start_error", 0},
        {"browser refuses", nlohmann::ordered_json{{"state", "s"}, {"auth_url", "https://x.example"}}, false,
         "auth.google_sign_in_error", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finta = std::make_shared<FintaPorta>();
        finta->avvioGoogle = c.risposta;
        finta->browserOk = c.browserOk;
        apri();
        premi(QStringLiteral("google-sign-in-button"));
        ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
        EXPECT_EQ(avviso(), t(QString::fromLatin1(c.avviso)));
        EXPECT_EQ(finta->avviiGoogle, QStringList{QString()});
        EXPECT_EQ(finta->aperti.size(), c.aperti);
        EXPECT_FALSE(vl::GoogleOAuthLinkHandler::instance().pending().nonce().has_value());
        vl::PortaAvvisi::nascondi();
        delete screen;
    }
}

} // namespace
} // namespace login_porta_esiti_test
} // namespace veltest
