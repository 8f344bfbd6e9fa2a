// The school account panel: its steps, what it sends and what it shows back.
#include "tests/vl_studio/features/auth/schermi_fixture.h"

#include "vl_studio/core/auth/password_forte.h"
#include "vl_studio/features/auth/scuola_accesso.h"

namespace veltest {
namespace scuola_accesso_test {
namespace {

using ScuolaTest = SchermiTest;

// The session's school operations as the panel sees them.
struct FintaScuola {
    vl::AuthState stato;
    std::function<void()> suCambio;
    int erroriCancellati = 0;
    bool attivazioneAccettata = true;
    QStringList chiamate;
    int indietro = 0;

    void cambia(const vl::AuthState& nuovo)
    {
        stato = nuovo;
        if (suCambio)
            suCambio();
    }
};

QCoro::Task<bool> rispondiScuola(std::shared_ptr<FintaScuola> f, QString chiamata, bool esito)
{
    f->chiamate.append(chiamata);
    co_return esito;
}

vl::auth::PortaScuola portaScuola(std::shared_ptr<FintaScuola> f)
{
    vl::auth::PortaScuola p;
    p.stato = [f] { return f->stato; };
    p.ascoltaStato = [f](std::function<void()> suCambio) -> std::shared_ptr<void> {
        f->suCambio = std::move(suCambio);
        return {};
    };
    p.clearError = [f] {
        ++f->erroriCancellati;
        f->stato.error.reset();
    };
    p.loginScuola = [f](QString email, QString password) {
        return rispondiScuola(f, QStringLiteral("entra|%1|%2").arg(email, password), false);
    };
    p.attivaScuola = [f](QString persona, QString email, QString nuova, QString passwordScuola, QString scuola) {
        return rispondiScuola(f, QStringLiteral("attiva|%1|%2|%3|%4|%5").arg(persona, email, nuova, passwordScuola, scuola),
                              f->attivazioneAccettata);
    };
    p.confermaScuola = [f](QString codice, QString email) {
        return rispondiScuola(f, QStringLiteral("conferma|%1|%2").arg(codice, email), true);
    };
    p.nuovaPasswordScuola = [f](QString codice, QString email, QString nuova) {
        return rispondiScuola(f, QStringLiteral("nuova|%1|%2|%3").arg(codice, email, nuova), true);
    };
    p.passwordDimenticataScuola = [f](QString email) -> QCoro::Task<> {
        f->chiamate.append(QStringLiteral("dimenticata|") + email);
        co_return;
    };
    return p;
}

class ScuolaPannello : public ScuolaTest {
protected:
    vl::auth::ScuolaAccesso* apriPannello(vl::auth::ScuolaPasso inizio)
    {
        pannello = mostra(new vl::auth::ScuolaAccesso(portaScuola(finta), [f = finta] { ++f->indietro; }, inizio));
        return pannello;
    }
    QString testo(const QString& key) const { return trova<QLabel>(key)->text(); }

    std::shared_ptr<FintaScuola> finta = std::make_shared<FintaScuola>();
    QPointer<vl::auth::ScuolaAccesso> pannello;
};

TEST_F(ScuolaPannello, AnAcceptedActivationSendsTheCodesAndMovesToTheConfirmation)
{
    apriPannello(vl::auth::ScuolaPasso::attiva);
    EXPECT_EQ(testo(QStringLiteral("scuola_titolo")), t(QStringLiteral("scuola_accesso.titolo_attiva")));
    scrivi(QStringLiteral("scuola_codice_scuola"), QStringLiteral("SC1"));
    scrivi(QStringLiteral("scuola_codice_persona"), QStringLiteral("P7"));
    scrivi(QStringLiteral("scuola_password_scuola"), QStringLiteral("data123"));
    scrivi(QStringLiteral("scuola_email"), QStringLiteral(" ada@scuola.it "));
    scrivi(QStringLiteral("scuola_password"), QStringLiteral("Segreta1!"));
    premi(QStringLiteral("scuola_invia"));
    ASSERT_TRUE(finche([&] { return pannello->passo() == vl::auth::ScuolaPasso::conferma; }));
    EXPECT_EQ(finta->chiamate, QStringList{QStringLiteral("attiva|P7| ada@scuola.it |Segreta1!|data123|SC1")});
    EXPECT_EQ(testo(QStringLiteral("scuola_sotto")),
              t(QStringLiteral("scuola_accesso.sotto_conferma"), {{QStringLiteral("email"), QStringLiteral("ada@scuola.it")}}));
    EXPECT_EQ(avviso(), QString());
    // Back to the activation: everything kept but the e-mail code.
    scrivi(QStringLiteral("scuola_codice_email"), QStringLiteral("123456"));
    premi(QStringLiteral("scuola_indietro"));
    EXPECT_EQ(pannello->passo(), vl::auth::ScuolaPasso::attiva);
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("scuola_codice_scuola"))->text(), QStringLiteral("SC1"));
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("scuola_password"))->text(), QStringLiteral("Segreta1!"));
    EXPECT_TRUE(trova<QLineEdit>(QStringLiteral("scuola_codice_email"))->text().isEmpty());
    premi(QStringLiteral("scuola_indietro"));
    EXPECT_EQ(finta->indietro, 1);
}

TEST_F(ScuolaPannello, AWeakNewPasswordSendsNothingAndARefusalKeepsTheStepWithTheError)
{
    apriPannello(vl::auth::ScuolaPasso::attiva);
    scrivi(QStringLiteral("scuola_password"), QStringLiteral("corta"));
    premi(QStringLiteral("scuola_invia"));
    // The notice is what the check shows: once it is there, the check is done.
    ASSERT_TRUE(finche([&] { return avviso() == vl::testoPassword(QStringLiteral("corta")); }));
    EXPECT_TRUE(finta->chiamate.isEmpty());

    finta->attivazioneAccettata = false;
    scrivi(QStringLiteral("scuola_password"), QStringLiteral("Segreta1!"));
    premi(QStringLiteral("scuola_invia"));
    ASSERT_TRUE(finche([&] { return !finta->chiamate.isEmpty(); }));
    vl::AuthState rifiutato;
    rifiutato.error.emplace(QStringLiteral("Codici non validi"));
    finta->cambia(rifiutato);
    // The refusal shows as the error line: once it is there, the panel has taken the refusal in.
    QLabel* errore = nullptr;
    ASSERT_TRUE(finche([&] {
        errore = trova<QLabel>(QStringLiteral("scuola_errore"));
        return errore && errore->isVisible() && errore->text() == QStringLiteral("Codici non validi");
    }));
    EXPECT_EQ(pannello->passo(), vl::auth::ScuolaPasso::attiva);
}

TEST_F(ScuolaPannello, WhileLoadingSubmitAndResendAreDisabledButBackIsNot)
{
    apriPannello(vl::auth::ScuolaPasso::entra);
    premi(QStringLiteral("scuola_dimenticata"));
    scrivi(QStringLiteral("scuola_email"), QStringLiteral(" ada@scuola.it "));
    premi(QStringLiteral("scuola_invia"));
    ASSERT_TRUE(finche([&] { return pannello->passo() == vl::auth::ScuolaPasso::nuova; }));
    EXPECT_EQ(finta->chiamate, QStringList{QStringLiteral("dimenticata| ada@scuola.it ")});
    vl::AuthState caricando;
    caricando.isLoading = true;
    finta->cambia(caricando);
    EXPECT_FALSE(trova(QStringLiteral("scuola_invia"))->isEnabled());
    EXPECT_FALSE(trova(QStringLiteral("scuola_rimanda"))->isEnabled());
    EXPECT_TRUE(trova(QStringLiteral("scuola_indietro"))->isEnabled());
}

TEST_F(ScuolaPannello, TheEyeShowsEveryPasswordOfThePanel)
{
    apriPannello(vl::auth::ScuolaPasso::attiva);
    auto* password = trova<QLineEdit>(QStringLiteral("scuola_password"));
    auto* passwordScuola = trova<QLineEdit>(QStringLiteral("scuola_password_scuola"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordScuola->echoMode(), QLineEdit::Password);
    premi(QStringLiteral("scuola_password_scuola_occhio"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(passwordScuola->echoMode(), QLineEdit::Normal);
}

} // namespace
} // namespace scuola_accesso_test
} // namespace veltest
