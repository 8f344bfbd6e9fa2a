#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/core/theme/vel_icon.h"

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
    co_return *f->avvioGoogle;
}

} // namespace

vl::PortaAccesso portaFinta(std::shared_ptr<FintaPorta> f)
{
    vl::PortaAccesso p;
    p.stato = [f] { return f->stato; };
    p.ascoltaStato = [f](std::function<void()> suCambio) -> std::shared_ptr<void> {
        f->ascoltatori.push_back(std::move(suCambio));
        return {};
    };
    p.clearError = [f] { ++f->erroriCancellati; };
    p.entraDallaPorta = [f](QString email, QString password, QString studioId, std::optional<vl::PostoAccesso> scelta) {
        return porta(f, ChiamataPorta{email, password, studioId, scelta});
    };
    p.registerStudio = [f](vl::ApiClient::RegisterStudio dati) -> QCoro::Task<std::optional<nlohmann::ordered_json>> {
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
    p.naviga = [f](QString location) { f->navigazioni.append(location); };
    p.apriNelBrowser = [f](QUrl address) {
        f->aperti.append(address);
        return f->browserOk;
    };
    p.scegliPosto = [f](QWidget*, QList<vl::PostoAccesso> posti) { return scegli(f, posti); };
    p.paeseDelDispositivo = [f] { return f->paeseDispositivo; };
    p.paesi = [] {
        return vl::VociPaese{{QStringLiteral("DE"), QStringLiteral("Germania")},
                             {QStringLiteral("IT"), QStringLiteral("Italia")},
                             {QStringLiteral("US"), QStringLiteral("Stati Uniti")}};
    };
    p.regioniPer = [](QString paese) {
        if (paese == QStringLiteral("US"))
            return vl::VociPaese{{QStringLiteral("CA"), QStringLiteral("California")},
                                 {QStringLiteral("NY"), QStringLiteral("New York")}};
        return vl::VociPaese{};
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
    veltest::waitUntil([] { return false; }, std::chrono::milliseconds(5));
}

void LoginTest::apri(bool crea)
{
    screen = new vl::LoginScreen(portaFinta(finta), crea);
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
