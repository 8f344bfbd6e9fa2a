#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/auth/google_oauth.h"
#include "vel_kit/theme/vel_icon.h"

#include "platform/async/delay.h"

#include <QApplication>
#include <qcoro/qcorotask.h>

namespace veltest {

namespace {

// These fakes take their arguments by value and never wait: the answer is ready at once.
QCoro::Task<vl::EsitoEntra> porta(std::shared_ptr<FintaPorta> f, ChiamataPorta chiamata)
{
    f->porta.push_back(chiamata);
    vl::EsitoEntra esito;
    if (!f->esiti.empty()) {
        esito = f->esiti.front();
        f->esiti.pop_front();
    }
    co_return esito;
}

QCoro::Task<std::optional<vl::PostoAccesso>> scegli(std::shared_ptr<FintaPorta> f, QList<vl::PostoAccesso> posti)
{
    f->postiMostrati.append(posti);
    std::optional<vl::PostoAccesso> scelta;
    if (!f->sceltePosto.empty()) {
        scelta = f->sceltePosto.front();
        f->sceltePosto.pop_front();
    }
    co_return scelta;
}

QCoro::Task<nlohmann::ordered_json> rimanda(std::shared_ptr<FintaPorta> f)
{
    ++f->rimandati;
    if (f->rimandaFallisce)
        throw std::runtime_error("offline");
    co_return nlohmann::ordered_json::object();
}

QCoro::Task<nlohmann::ordered_json> avvioGoogle(std::shared_ptr<FintaPorta> f, QString studioId)
{
    f->avviiGoogle.append(studioId);
    if (!f->avvioGoogle)
        throw std::runtime_error("back end unreachable");
    // An explicit copy: the answer serves every attempt of a test.
    nlohmann::ordered_json risposta = *f->avvioGoogle;
    co_return risposta;
}

QCoro::Task<nlohmann::ordered_json> scambioGoogle(std::shared_ptr<FintaPorta> f, QString nonce, QString code)
{
    f->scambi.append(nonce + QLatin1Char('|') + code);
    while (f->scambioSospeso)
        co_await velplat::delay(std::chrono::milliseconds(5));
    if (f->sceltaScambio)
        throw *f->sceltaScambio;
    if (!f->rispostaScambio)
        throw std::runtime_error("google_exchange_rifiutato");
    nlohmann::ordered_json risposta = *f->rispostaScambio;
    co_return risposta;
}

QCoro::Task<nlohmann::ordered_json> creazioneGoogle(std::shared_ptr<FintaPorta> f, QString nonce, QString codice,
                                                    QString nome)
{
    f->creazioni.append(nonce + QLatin1Char('|') + codice + QLatin1Char('|') + nome);
    if (f->sceltaCreazione)
        throw *f->sceltaCreazione;
    if (!f->rispostaCreazione)
        throw std::runtime_error("google_create_rifiutato");
    nlohmann::ordered_json risposta = *f->rispostaCreazione;
    co_return risposta;
}

QCoro::Task<bool> sessioneGoogle(std::shared_ptr<FintaPorta> f, QStringList valori)
{
    f->sessioni.append(valori);
    const bool ok = !f->sessioneRifiutata;
    co_return ok;
}

QCoro::Task<bool> sessioneImpronta(std::shared_ptr<FintaPorta> f, nlohmann::ordered_json risposta)
{
    f->impronte.append(risposta);
    const bool ok = f->improntaOk;
    co_return ok;
}

} // namespace

vl::auth::PortaAccesso portaFinta(std::shared_ptr<FintaPorta> f)
{
    vl::auth::PortaAccesso p;
    p.stato = [f] { return f->stato; };
    p.ascoltaStato = [f](std::function<void()> suCambio) -> std::shared_ptr<void> {
        f->ascoltatori.push_back(std::move(suCambio));
        return {};
    };
    p.clearError = [f] { ++f->erroriCancellati; };
    p.entraNegozio = f->entraNegozio;
    p.entraDallaPorta = [f](QString email, QString password, QString studioId, std::optional<vl::PostoAccesso> scelta) {
        return porta(f, ChiamataPorta{email, password, studioId, scelta});
    };
    p.registerStudio = [f](vl::AuthApi::RegisterStudio dati) -> QCoro::Task<std::optional<nlohmann::ordered_json>> {
        f->registrazioni.push_back(dati);
        std::optional<nlohmann::ordered_json> risposta = f->rispostaRegistrazione;
        co_return risposta;
    };
    p.verifyEmailCode = [f](QString code, QString email) -> QCoro::Task<bool> {
        f->codici.append(code + QLatin1Char('|') + email);
        const bool ok = f->codiceValido;
        co_return ok;
    };
    p.loginAfterVerification = [f](QString type, QString email, QString password, QString studioId) -> QCoro::Task<bool> {
        f->dopoVerifica = {type, email, password, studioId};
        const bool ok = f->dentroDopoVerifica;
        co_return ok;
    };
    p.passwordDimenticata = [f](QString email) -> QCoro::Task<> {
        f->dimenticate.append(email);
        co_return;
    };
    p.nuovaPassword = [f](QString code, QString email, QString password) -> QCoro::Task<vl::EsitoEntra> {
        f->reset = {code, email, password};
        vl::EsitoEntra esito = f->esitoReset;
        co_return esito;
    };
    p.resendEmailVerification = [f](QString, QString, QString) { return rimanda(f); };
    p.startGoogleLogin = [f](QString, QString, QString studioId) { return avvioGoogle(f, studioId); };
    p.setPermessoDopoBenvenuto = [f](bool acceso) { f->permesso = acceso; };
    p.exchangeGoogleAuthCode = [f](QString nonce, QString code) { return scambioGoogle(f, nonce, code); };
    p.createGoogleAccount = [f](QString nonce, QString codice, QString nome) {
        return creazioneGoogle(f, nonce, codice, nome);
    };
    p.loginWithOAuthToken = [f](QString tipo, bool ospite, QString email, QString studioId, QString token) {
        return sessioneGoogle(f, {tipo, ospite ? QStringLiteral("ospite") : QStringLiteral("-"), email, studioId, token});
    };
    p.entraConImpronta = [f](nlohmann::ordered_json risposta) { return sessioneImpronta(f, std::move(risposta)); };
    p.accountRicordati = [f](std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi) -> QWidget* {
        return f->ricordati ? f->ricordati(std::move(accedi)) : nullptr;
    };
    p.naviga = [f](QString location) { f->navigazioni.append(location); };
    p.apriNelBrowser = [f](QUrl address) {
        f->aperti.append(address);
        return f->browserOk;
    };
    p.scegliPosto = [f](QWidget*, QList<vl::PostoAccesso> posti) { return scegli(f, posti); };
    p.paeseDelDispositivo = [f] { return f->paeseDispositivo; };
    p.paesi = [] {
        return vl::auth::VociPaese{{QStringLiteral("DE"), QStringLiteral("Germania")},
                             {QStringLiteral("IT"), QStringLiteral("Italia")},
                             {QStringLiteral("US"), QStringLiteral("Stati Uniti")}};
    };
    p.regioniPer = [](QString paese) {
        if (paese == QStringLiteral("US"))
            return vl::auth::VociPaese{{QStringLiteral("CA"), QStringLiteral("California")},
                                 {QStringLiteral("NY"), QStringLiteral("New York")}};
        return vl::auth::VociPaese{};
    };
    return p;
}

void LoginTest::SetUp()
{
    velplat::Motion::setReducedMotion(true);
    vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    QCoro::waitFor(vl::S::load(QStringLiteral("it")));
    vl::installaDialoghiKit();
    m_root = std::make_unique<QWidget>();
    m_root->resize(900, 1100);
    new QVBoxLayout(m_root.get());
    m_root->show();
    m_root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_root.get()));
    velplat::OverlayHost::install(m_root.get());
}

void LoginTest::TearDown()
{
    vl::PortaAvvisi::nascondi();
    m_root.reset();
    vl::GoogleOAuthLinkHandler::instance().pending().annulla();
    velplat::Motion::setReducedMotion(false);
    vl::setVelIconFolder({});
    // Layers ending with the root answer their dialogs on a posted turn: let that happen here,
    // not in the next test.
    veltest::processPostedEvents();
}

void LoginTest::apri(bool crea)
{
    screen = new vl::auth::LoginScreen(portaFinta(finta), crea);
    m_root->layout()->addWidget(screen);
    screen->show();
    QApplication::processEvents();
}

void LoginTest::scrivi(const QString& field, const QString& text)
{
    auto* edit = aspetta<QLineEdit>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    edit->clear();
    QTest::keyClicks(edit, text);
}

void LoginTest::premi(const QString& button)
{
    auto* widget = aspetta<QAbstractButton>(button);
    ASSERT_NE(widget, nullptr) << button.toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString LoginTest::avviso() const
{
    velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
    if (!pill)
        return {};
    auto* text = pill->findChild<QLabel*>(QStringLiteral("vel_pill_text"));
    // The pill breaks long texts into lines.
    return text ? text->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
}

} // namespace veltest
