// The registration form: its checks, what it sends, and the e-mail confirmation after it.
#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/auth/password_forte.h"

#include <QCheckBox>
#include <QComboBox>

namespace veltest {
namespace login_registrazione_test {
namespace {

class RegistrazioneTest : public LoginTest {
protected:
    // The form filled in for a studio in Italy with the consent ticked.
    void compila(const QString& password = QStringLiteral("Segreta1!"))
    {
        finta->paeseDispositivo = QStringLiteral("it");
        apri(true);
        scrivi(QStringLiteral("reg_nome_studio"), QStringLiteral(" Inchiostro & Co "));
        scrivi(QStringLiteral("reg_email"), QStringLiteral(" nuovo@studio.it "));
        scrivi(QStringLiteral("login_password"), password);
        trova<QCheckBox>(QStringLiteral("reg_consenso"))->setChecked(true);
    }
};

TEST_F(RegistrazioneTest, OpensOnTheStudioFormAndPresetsTheDeviceCountry)
{
    const struct {
        const char* locale;
        std::optional<QString> paese;
    } cases[] = {
        {"DD", QStringLiteral("DE")}, {"it", QStringLiteral("IT")}, {"ZR", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        finta = std::make_shared<FintaPorta>();
        finta->paeseDispositivo = QString::fromLatin1(c.locale);
        apri(true);
        EXPECT_FALSE(screen->primaSchermataAperta());
        EXPECT_EQ(screen->modo(), vl::auth::LoginScreen::Modo::registerStudio);
        EXPECT_TRUE(trova(QStringLiteral("reg_nome_studio"))->isVisible());
        EXPECT_EQ(screen->paese(), c.paese);
        const QString riga = trova<QLabel>(QStringLiteral("reg_paese"))->text();
        if (c.paese)
            EXPECT_TRUE(riga.contains(QStringLiteral("Germania")) || riga.contains(QStringLiteral("Italia"))) << riga.toStdString();
        else
            EXPECT_TRUE(riga.isEmpty());
        delete screen;
    }
}

TEST_F(RegistrazioneTest, WithoutConsentTheButtonIsOffAndEnterOnlyAsksForIt)
{
    finta->paeseDispositivo = QStringLiteral("IT");
    apri(true);
    EXPECT_FALSE(trova<QAbstractButton>(QStringLiteral("login_invia"))->isEnabled());
    scrivi(QStringLiteral("login_password"), QStringLiteral("Segreta1!"));
    QTest::keyClick(trova<QLineEdit>(QStringLiteral("login_password")), Qt::Key_Return);
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.privacy_required")));
    EXPECT_TRUE(finta->registrazioni.empty());
    trova<QCheckBox>(QStringLiteral("reg_consenso"))->setChecked(true);
    EXPECT_TRUE(trova<QAbstractButton>(QStringLiteral("login_invia"))->isEnabled());
}

TEST_F(RegistrazioneTest, ThePasswordHintFollowsTheTypingAndAWeakPasswordIsNotSent)
{
    compila(QStringLiteral("corta"));
    auto* riga = trova<QLabel>(QStringLiteral("riga_password"));
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->text(), vl::testoPassword(QStringLiteral("corta")));
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), vl::testoPassword(QStringLiteral("corta")));
    EXPECT_TRUE(finta->registrazioni.empty());
    scrivi(QStringLiteral("login_password"), QStringLiteral("Segreta1!"));
    EXPECT_EQ(riga->text(), t(QStringLiteral("iscrizione.password_forte_ok")));
}

TEST_F(RegistrazioneTest, ACountryAndWhereNeededARegionAreRequired)
{
    finta->paeseDispositivo = QString();
    apri(true);
    scrivi(QStringLiteral("login_password"), QStringLiteral("Segreta1!"));
    trova<QCheckBox>(QStringLiteral("reg_consenso"))->setChecked(true);
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.jurisdiction_country_required")));
    vl::PortaAvvisi::nascondi();

    premi(QStringLiteral("reg_cambia_paese"));
    premi(QStringLiteral("paese_US"));
    ASSERT_TRUE(finche([&] { return screen->paese() == QStringLiteral("US"); }));
    EXPECT_FALSE(screen->paeseDalTelefono());
    auto* regioni = aspetta<QComboBox>(QStringLiteral("reg_regione"));
    ASSERT_NE(regioni, nullptr);
    EXPECT_EQ(regioni->count(), 2);
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("auth.jurisdiction_region_required")));
    EXPECT_TRUE(finta->registrazioni.empty());
}

TEST_F(RegistrazioneTest, ASessionAnswerGoesToTheWelcomeScreenWithWhatWasTyped)
{
    compila();
    finta->rispostaRegistrazione = nlohmann::ordered_json{{"token", "tok"}, {"studio_id", "inchiostro"}};
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    ASSERT_EQ(finta->registrazioni.size(), 1u);
    const auto& dati = finta->registrazioni[0];
    EXPECT_EQ(dati.accountType, QStringLiteral("studio"));
    EXPECT_EQ(dati.studioName, QStringLiteral("Inchiostro & Co"));
    EXPECT_EQ(dati.email, QStringLiteral("nuovo@studio.it"));
    EXPECT_EQ(dati.password, QStringLiteral("Segreta1!"));
    EXPECT_EQ(dati.country, QStringLiteral("IT"));
    EXPECT_FALSE(dati.region.has_value());
    EXPECT_FALSE(dati.ownerName.has_value());
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/benvenuto")});
}

TEST_F(RegistrazioneTest, AnArtistWithoutANameRegistersUnderTheEmailsLocalPart)
{
    compila();
    premi(QStringLiteral("reg_artista_indipendente"));
    EXPECT_EQ(screen->modo(), vl::auth::LoginScreen::Modo::registerArtist);
    EXPECT_TRUE(aspetta(QStringLiteral("reg_tuo_nome"))->isVisible());
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("reg_email"))->text(), QStringLiteral(" nuovo@studio.it "));
    premi(QStringLiteral("login_invia"));
    ASSERT_TRUE(finche([&] { return finta->registrazioni.size() == 1; }));
    EXPECT_EQ(finta->registrazioni[0].accountType, QStringLiteral("artist"));
    EXPECT_EQ(finta->registrazioni[0].studioName, QStringLiteral("nuovo"));
    EXPECT_FALSE(finta->registrazioni[0].ownerName.has_value());
    // A refused registration (no answer) stays on the form. The fake answers at once and the
    // screen handles the answer in the same turn; anything that posted is delivered here.
    veltest::processPostedEvents();
    EXPECT_TRUE(finta->navigazioni.isEmpty());
    EXPECT_EQ(screen->modo(), vl::auth::LoginScreen::Modo::registerArtist);
}

TEST_F(RegistrazioneTest, AnAnswerWaitingForTheCodeConfirmsThenWelcomes)
{
    compila();
    finta->rispostaRegistrazione = nlohmann::ordered_json{{"email_verify_required", true}, {"token", "  "}};
    premi(QStringLiteral("login_invia"));

    scrivi(QStringLiteral("verifica_email_codice"), QStringLiteral("12345"));
    premi(QStringLiteral("verifica_email_conferma"));
    auto* errore = aspetta<QLabel>(QStringLiteral("verifica_email_errore"));
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(errore->text(), t(QStringLiteral("auth.verify_email_code_short")));
    EXPECT_TRUE(finta->codici.isEmpty());

    scrivi(QStringLiteral("verifica_email_codice"), QStringLiteral("123456"));
    premi(QStringLiteral("verifica_email_conferma"));
    ASSERT_TRUE(finche([&] { return errore->text() == t(QStringLiteral("auth.verify_email_invalid")); }));
    EXPECT_TRUE(trova<QAbstractButton>(QStringLiteral("verifica_email_conferma"))->isEnabled());

    finta->rimandaFallisce = true;
    premi(QStringLiteral("verifica_email_rimanda"));
    ASSERT_TRUE(finche([&] { return avviso() == t(QStringLiteral("auth.verify_email_resent")); }));
    EXPECT_EQ(finta->rimandati, 1);
    EXPECT_FALSE(errore->isVisible());

    finta->codiceValido = true;
    premi(QStringLiteral("verifica_email_conferma"));
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(finta->codici.size(), 2);
    // No "studio_id" in the answer: each character outside a-z, 0-9 and "-" became "-".
    EXPECT_EQ(finta->dopoVerifica, (QStringList{QStringLiteral("studio"), QStringLiteral("nuovo@studio.it"),
                                                QStringLiteral("Segreta1!"), QStringLiteral("inchiostro---co")}));
    EXPECT_EQ(finta->permesso, true);
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/benvenuto")});
}

TEST_F(RegistrazioneTest, BackToTheChoiceKeepsTheTypedEmailAndPassword)
{
    compila();
    const int prima = finta->erroriCancellati;
    premi(QStringLiteral("login_indietro"));
    EXPECT_TRUE(screen->primaSchermataAperta());
    EXPECT_EQ(finta->erroriCancellati, prima + 1);
    EXPECT_EQ(aspetta<QLineEdit>(QStringLiteral("login_email"))->text(), QStringLiteral(" nuovo@studio.it "));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_password"))->text(), QStringLiteral("Segreta1!"));
}

} // namespace
} // namespace login_registrazione_test
} // namespace veltest
