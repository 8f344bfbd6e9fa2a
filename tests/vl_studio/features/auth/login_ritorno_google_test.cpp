#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/features/auth/login_google_dialoghi.h"

#include <QCheckBox>

namespace login_ritorno_google_test {

using veltest::FintaPorta;
using Json = nlohmann::ordered_json;

const QString kRitornoBuono = QStringLiteral("vlstudio://oauth-callback?code=c-1&state=st-1");

class RitornoGoogleTest : public veltest::LoginTest {
protected:
    // Opens the screen and starts a Google sign-in up to the browser; the return is next.
    void avviaGoogle()
    {
        if (!screen) {
            finta->avvioGoogle = Json{{"state", "st-1"}, {"auth_url", "https://accounts.example/auth"}};
            apri();
            ASSERT_TRUE(finche([&] { return screen->ascoltaGoogle(); }));
        }
        const qsizetype prima = finta->aperti.size();
        premi(QStringLiteral("google-sign-in-button"));
        ASSERT_TRUE(finche([&] { return finta->aperti.size() == prima + 1; }));
    }
    static void ritorno(const QString& indirizzo) { vl::GoogleOAuthLinkHandler::instance().ricevi(QUrl(indirizzo)); }
    static QString nonce() { return vl::GoogleOAuthLinkHandler::instance().pending().nonce().value_or(QString()); }
    // Lets a return that would be handled reach its end. The fake answers at once (unless held),
    // so a handled return runs to its end inside ricevi(); what it posts is delivered here.
    static void assesta() { veltest::processPostedEvents(); }
};

TEST_F(RitornoGoogleTest, RefusedReturnsOpenNoSessionAndShowNothing)
{
    const struct {
        const char* nome;
        const char* indirizzo;
        bool senzaTentativo;
    } casi[] = {
        {"session token in the address", "vlstudio://oauth-callback?dash_token=tok&code=c-1&state=st-1", false},
        {"no code", "vlstudio://oauth-callback?state=st-1", false},
        {"no state", "vlstudio://oauth-callback?code=c-1", false},
        {"another attempt's state", "vlstudio://oauth-callback?code=c-1&state=st-2", false},
        {"no attempt in progress", "vlstudio://oauth-callback?code=c-1&state=st-1", true},
        {"not a return address", "vlstudio://altro?code=c-1&state=st-1", false},
    };
    finta->rispostaScambio = Json{{"ok", true}, {"token", "tok-g"}, {"studio_id", "nord"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        avviaGoogle();
        if (caso.senzaTentativo)
            vl::GoogleOAuthLinkHandler::instance().pending().annulla();
        ritorno(QString::fromLatin1(caso.indirizzo));
        assesta();
        EXPECT_TRUE(finta->scambi.isEmpty());
        EXPECT_TRUE(finta->sessioni.isEmpty());
        EXPECT_TRUE(finta->navigazioni.isEmpty());
        EXPECT_EQ(avviso(), QString());
        EXPECT_FALSE(screen->oauthBusy());
    }
}

TEST_F(RitornoGoogleTest, AGoodReturnSignsInOnceAndItsReplayIsRefused)
{
    finta->rispostaScambio = Json{{"ok", true},          {"dash_token", "tok-g"},       {"token", "altro"},
                                  {"email", "o@nord.it"}, {"studio_id", "nord"},         {"studio_name", "Studio Nord"},
                                  {"account_type", "scuola"}, {"affiliation_guest", true}};
    avviaGoogle();
    const QString attempt = nonce();
    ritorno(kRitornoBuono);
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(finta->scambi, QStringList{attempt + QStringLiteral("|c-1")});
    ASSERT_EQ(finta->sessioni.size(), 1);
    EXPECT_EQ(finta->sessioni.first(), (QStringList{QStringLiteral("scuola"), QStringLiteral("ospite"), QStringLiteral("o@nord.it"),
                                                    QStringLiteral("nord"), QStringLiteral("tok-g")}));
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.entrato_in"),
                          {{QStringLiteral("studio"), QStringLiteral("Studio Nord")}, {QStringLiteral("email"), QStringLiteral("o@nord.it")}}));

    ritorno(kRitornoBuono);
    assesta();
    EXPECT_EQ(finta->scambi.size(), 1);
    EXPECT_EQ(finta->sessioni.size(), 1);
    EXPECT_EQ(finta->navigazioni.size(), 1);
    EXPECT_EQ(vl::GoogleOAuthLinkHandler::instance().pending().motivoScarto(), QStringLiteral("oauth_callback_already_consumed"));
}

TEST_F(RitornoGoogleTest, AReturnArrivingWhileOneIsHandledIsDropped)
{
    finta->rispostaScambio = Json{{"ok", true}, {"token", "tok-g"}};
    finta->scambioSospeso = true;
    avviaGoogle();
    ritorno(kRitornoBuono);
    ASSERT_TRUE(finche([&] { return finta->scambi.size() == 1; }));
    EXPECT_TRUE(screen->oauthBusy());
    // Another accepted return (a new attempt bound elsewhere) while the first is exchanged.
    vl::GoogleOAuthPendingLogin& pending = vl::GoogleOAuthLinkHandler::instance().pending();
    pending.avvia();
    pending.confermaAvvio(QStringLiteral("st-9"));
    ritorno(QStringLiteral("vlstudio://oauth-callback?code=c-9&state=st-9"));
    EXPECT_TRUE(pending.consumato()) << "the handshake accepted it";
    finta->scambioSospeso = false;
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    assesta();
    EXPECT_EQ(finta->scambi.size(), 1);
    EXPECT_EQ(finta->sessioni.size(), 1);
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
}

TEST_F(RitornoGoogleTest, FailuresAfterTheReturnSayWhyAndAllowANewAttempt)
{
    const struct {
        const char* nome;
        bool scambioOk;
        bool sessioneRifiutata;
        std::optional<QString> erroreSessione;
        QString avviso;
    } casi[] = {
        {"exchange refused", false, false, std::nullopt, QStringLiteral("auth.google_sign_in_exchange_error")},
        {"session refused without a reason", true, true, std::nullopt, QStringLiteral("auth.google_sign_in_error")},
        {"session refused with its reason", true, true, QStringLiteral("Account sospeso"), QString()},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        finta = std::make_shared<FintaPorta>();
        if (caso.scambioOk)
            finta->rispostaScambio = Json{{"ok", true}, {"token", "tok-g"}, {"email", "o@nord.it"}};
        finta->sessioneRifiutata = caso.sessioneRifiutata;
        finta->stato.error = caso.erroreSessione;
        delete screen;
        avviaGoogle();
        ritorno(kRitornoBuono);
        ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
        EXPECT_EQ(avviso(), caso.erroreSessione ? *caso.erroreSessione : t(caso.avviso));
        EXPECT_TRUE(finta->navigazioni.isEmpty());
        EXPECT_FALSE(screen->oauthBusy());
        vl::PortaAvvisi::nascondi();
        // Ready for another attempt.
        finta->rispostaScambio = Json{{"ok", true}, {"token", "tok-2"}};
        finta->sessioneRifiutata = false;
        avviaGoogle();
        ritorno(kRitornoBuono);
        ASSERT_TRUE(finche([&] { return finta->navigazioni == QStringList{QStringLiteral("/")}; }));
    }
}

TEST_F(RitornoGoogleTest, AStudioChoiceFillsTheFirstScreenOrChangesNothing)
{
    finta->sceltaScambio = vl::SceltaStudioRichiesta(
        QStringLiteral("account_exists"), QStringLiteral("o@nord.it"),
        {vl::StudioProposto{QStringLiteral("nord"), QStringLiteral("Studio Nord")},
         vl::StudioProposto{QStringLiteral("sud"), QStringLiteral("Studio Sud")}});
    avviaGoogle();
    ritorno(kRitornoBuono);
    ASSERT_NE(aspetta(QStringLiteral("scelta-studio-dialog")), nullptr);
    EXPECT_FALSE(vl::GoogleOAuthLinkHandler::instance().pending().nonce().has_value());
    EXPECT_NE(trova(QStringLiteral("scelta-studio-nord")), nullptr);
    // Another e-mail: nothing changes.
    premi(QStringLiteral("scelta-studio-altra-email"));
    ASSERT_TRUE(finche([&] { return trova(QStringLiteral("scelta-studio-dialog")) == nullptr; }));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_id_studio"))->text(), QString());
    EXPECT_EQ(avviso(), QString());

    avviaGoogle();
    ritorno(kRitornoBuono);
    premi(QStringLiteral("scelta-studio-sud"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.scelta_studio_ora_accedi"), {{QStringLiteral("studio"), QStringLiteral("Studio Sud")}}));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_id_studio"))->text(), QStringLiteral("sud"));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_email"))->text(), QStringLiteral("o@nord.it"));
    EXPECT_TRUE(screen->primaSchermataAperta());
    EXPECT_TRUE(finta->sessioni.isEmpty());
    EXPECT_FALSE(screen->oauthBusy());
}

TEST_F(RitornoGoogleTest, ANewGoogleUserNamesTheStudioAndLandsOnTheWelcome)
{
    finta->rispostaScambio = Json{{"ok", true}, {"create_required", true}, {"email", "n@x.it"}, {"signup_code", "su-1"}};
    finta->rispostaCreazione = Json{{"ok", true}, {"token", "tok-n"}, {"email", "n@x.it"}, {"studio_id", "nuovo"}};
    avviaGoogle();
    const QString attempt = nonce();
    ritorno(kRitornoBuono);
    auto* conferma = aspetta<QAbstractButton>(QStringLiteral("social-signup-confirm"));
    ASSERT_NE(conferma, nullptr);
    EXPECT_EQ(trova<QLabel>(QStringLiteral("social-signup-email"))->text(), QStringLiteral("n@x.it"));
    EXPECT_FALSE(conferma->isEnabled());
    scrivi(QStringLiteral("social-signup-studio-name"), QStringLiteral("  Nuovo Studio "));
    EXPECT_FALSE(conferma->isEnabled()) << "consent not ticked";
    trova<QCheckBox>(QStringLiteral("social-signup-consenso"))->setChecked(true);
    EXPECT_TRUE(conferma->isEnabled());
    scrivi(QStringLiteral("social-signup-studio-name"), QStringLiteral("   "));
    EXPECT_FALSE(conferma->isEnabled()) << "blank name";
    scrivi(QStringLiteral("social-signup-studio-name"), QStringLiteral("  Nuovo Studio "));
    premi(QStringLiteral("social-signup-confirm"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(finta->creazioni, QStringList{attempt + QStringLiteral("|su-1|Nuovo Studio")});
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/benvenuto")});
    EXPECT_EQ(finta->permesso, std::optional<bool>(true));
    ASSERT_EQ(finta->sessioni.size(), 1);
    EXPECT_EQ(finta->sessioni.first().at(4), QStringLiteral("tok-n"));
}

TEST_F(RitornoGoogleTest, ANewGoogleUserWhoCancelsOrIsAskedToChooseKeepsNoWelcomeMark)
{
    finta->rispostaScambio = Json{{"ok", true}, {"create_required", true}, {"email", "n@x.it"},
                                  {"suggested_name", "Atelier"}, {"signup_code", "su-1"}};
    avviaGoogle();
    ritorno(kRitornoBuono);
    ASSERT_NE(aspetta(QStringLiteral("social-signup-annulla")), nullptr);
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("social-signup-studio-name"))->text(), QStringLiteral("Atelier"));
    premi(QStringLiteral("social-signup-annulla"));
    ASSERT_TRUE(finche([&] { return !screen->oauthBusy(); }));
    EXPECT_TRUE(finta->creazioni.isEmpty());
    EXPECT_FALSE(finta->permesso.has_value());

    finta->sceltaCreazione = vl::SceltaStudioRichiesta(QStringLiteral("multiple_rareved"), QString(),
                                                       {vl::StudioProposto{QStringLiteral("a"), QStringLiteral("A")}});
    avviaGoogle();
    ritorno(kRitornoBuono);
    ASSERT_NE(aspetta(QStringLiteral("social-signup-consenso")), nullptr);
    trova<QCheckBox>(QStringLiteral("social-signup-consenso"))->setChecked(true);
    premi(QStringLiteral("social-signup-confirm"));
    ASSERT_NE(aspetta(QStringLiteral("scelta-studio-dialog")), nullptr);
    EXPECT_EQ(finta->creazioni.size(), 1);
    EXPECT_EQ(finta->permesso, std::optional<bool>(false));
    EXPECT_TRUE(finta->navigazioni.isEmpty());
}

TEST(SimboloGoogleTest, DrawsTheFourColouredPiecesInTheirPlaces)
{
    const QImage immagine = vl::auth::SimboloGoogle::immagine(48).toImage();
    ASSERT_EQ(immagine.size(), QSize(48, 48));
    const struct {
        const char* nome;
        QPoint punto;
        QRgb colore;
    } pezzi[] = {
        {"red top arc", {24, 3}, 0xFFEA4335},
        {"blue bar", {40, 24}, 0xFF4285F4},
        {"yellow left arc", {3, 24}, 0xFFFBBC05},
        {"green bottom arc", {24, 45}, 0xFF34A853},
    };
    for (const auto& pezzo : pezzi) {
        SCOPED_TRACE(pezzo.nome);
        const QColor visto = immagine.pixelColor(pezzo.punto);
        const QColor atteso = QColor::fromRgba(pezzo.colore);
        EXPECT_LE(std::abs(visto.red() - atteso.red()) + std::abs(visto.green() - atteso.green())
                      + std::abs(visto.blue() - atteso.blue()),
                  12);
    }
    // The middle of the G is open.
    EXPECT_LT(immagine.pixelColor(QPoint(20, 24)).alpha(), 32);
}

} // namespace login_ritorno_google_test
