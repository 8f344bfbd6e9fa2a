// The sign-in screen's side of a Google sign-in return and of the remembered accounts: the
// exchange of the returned code, a new Google user's studio, the studio choice the back end can
// ask for, and the session a quick sign-in hands over. Every step after a wait stops silently
// when the screen has closed.

#include "vl_studio/features/auth/login_screen.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/auth/login_google_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/zone_handler.h"
#include "platform/ui/after_frame.h"

#include <QDebug>
#include <QLineEdit>

namespace vl::auth {

namespace {

using Json = nlohmann::ordered_json;

QString testoGoogle(const Json& risposta, const char* key, const QString& predefinito = {})
{
    if (!risposta.is_object())
        return predefinito;
    const auto it = risposta.find(key);
    if (it == risposta.end() || it->is_null())
        return predefinito;
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

bool veroGoogle(const Json& risposta, const char* key)
{
    if (!risposta.is_object())
        return false;
    const auto it = risposta.find(key);
    return it != risposta.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

void LoginScreen::ascoltaRitornoGoogle()
{
    const QPointer<LoginScreen> self(this);
    m_ascoltaGoogle = true;
    GoogleOAuthLinkHandler::instance().start([self](const GoogleOAuthCallbackAccettato& accettato) {
        if (self)
            self->handleNativeOAuthCallback(accettato);
    });
}

void LoginScreen::handleNativeOAuthCallback(const GoogleOAuthCallbackAccettato& accettato)
{
    // One return at a time: a second one meanwhile is dropped, not queued.
    if (m_oauthBusy || !isVisible())
        return;
    m_oauthBusy = true;
    velplat::start(riceviRitornoGoogle(accettato));
}

QCoro::Task<> LoginScreen::riceviRitornoGoogle(GoogleOAuthCallbackAccettato accettato)
{
    const QPointer<LoginScreen> self(this);
    std::optional<SceltaStudioRichiesta> scelta;
    std::optional<QString> fallimento;
    Json risposta;
    try {
        if (!m_porta.exchangeGoogleAuthCode)
            throw std::runtime_error("no client");
        risposta = co_await m_porta.exchangeGoogleAuthCode(accettato.nonce, accettato.code);
    } catch (const SceltaStudioRichiesta& richiesta) {
        scelta.emplace(richiesta);
    } catch (const std::exception& failure) {
        fallimento = QString::fromUtf8(failure.what());
    }
    if (scelta) {
        GoogleOAuthLinkHandler::instance().pending().annulla();
        if (self)
            co_await self->mostraSceltaStudio(*scelta);
        co_return;
    }
    if (fallimento) {
        qInfo().noquote() << QStringLiteral("oauth_exchange_fallito: ") + *fallimento;
        GoogleOAuthLinkHandler::instance().pending().annulla();
        if (!self)
            co_return;
        m_oauthBusy = false;
        avvisa(QStringLiteral("auth.google_sign_in_exchange_error"));
        co_return;
    }
    if (!self)
        co_return;
    if (veroGoogle(risposta, "create_required")) {
        co_await completaRegistrazioneGoogle(accettato.nonce, testoGoogle(risposta, "email"),
                                             testoGoogle(risposta, "suggested_name"), testoGoogle(risposta, "signup_code"));
        co_return;
    }
    co_await entraConSessioneGoogle(std::move(risposta));
}

QCoro::Task<> LoginScreen::entraConSessioneGoogle(nlohmann::ordered_json risposta, bool nuovo)
{
    const QPointer<LoginScreen> self(this);
    QString token = testoGoogle(risposta, "dash_token");
    if (token.isEmpty())
        token = testoGoogle(risposta, "token");
    const QString accountType = testoGoogle(risposta, "account_type", QStringLiteral("studio"));
    const bool guest = veroGoogle(risposta, "affiliation_guest");
    const QString email = testoGoogle(risposta, "email");
    const QString studioId = testoGoogle(risposta, "studio_id");
    bool dentro = false;
    if (m_porta.loginWithOAuthToken)
        dentro = co_await m_porta.loginWithOAuthToken(accountType, guest, email, studioId, token);
    if (!self)
        co_return;
    if (dentro) {
        QString nome = testoGoogle(risposta, "studio_name");
        if (nome.isEmpty())
            nome = studioId;
        avvisaStudioEntrato(nome, email);
        m_porta.naviga(nuovo ? QStringLiteral("/benvenuto") : QStringLiteral("/"));
        co_return;
    }
    m_oauthBusy = false;
    const AuthState stato = m_porta.stato ? m_porta.stato() : AuthState{};
    if (stato.error && !stato.error->isEmpty())
        mostraAvviso(this, *stato.error);
    else
        avvisa(QStringLiteral("auth.google_sign_in_error"));
}

QCoro::Task<> LoginScreen::completaRegistrazioneGoogle(QString nonce, QString email, QString suggestedName,
                                                       QString signupCode)
{
    const QPointer<LoginScreen> self(this);
    const std::optional<QString> nome = co_await chiediRegistrazione(email, suggestedName);
    if (!self)
        co_return;
    if (!nome) {
        m_oauthBusy = false;
        co_return;
    }
    if (m_porta.setPermessoDopoBenvenuto)
        m_porta.setPermessoDopoBenvenuto(true);
    std::optional<SceltaStudioRichiesta> scelta;
    std::optional<QString> fallimento;
    Json risposta;
    try {
        if (!m_porta.createGoogleAccount)
            throw std::runtime_error("no client");
        risposta = co_await m_porta.createGoogleAccount(nonce, signupCode, *nome);
    } catch (const SceltaStudioRichiesta& richiesta) {
        scelta.emplace(richiesta);
    } catch (const std::exception& failure) {
        fallimento = QString::fromUtf8(failure.what());
    }
    if (!self)
        co_return;
    if (scelta) {
        if (m_porta.setPermessoDopoBenvenuto)
            m_porta.setPermessoDopoBenvenuto(false);
        co_await mostraSceltaStudio(*scelta);
        co_return;
    }
    if (fallimento) {
        qInfo().noquote() << QStringLiteral("google_registrazione_fallita: ") + *fallimento;
        if (m_porta.setPermessoDopoBenvenuto)
            m_porta.setPermessoDopoBenvenuto(false);
        m_oauthBusy = false;
        avvisa(QStringLiteral("auth.social_signup_error"));
        co_return;
    }
    co_await entraConSessioneGoogle(std::move(risposta), true);
}

QCoro::Task<std::optional<QString>> LoginScreen::chiediRegistrazione(QString email, QString suggestedName)
{
    // A studio registration begun when the return came names the studio.
    if (m_modo == Modo::registerStudio && !m_nomeStudio->text().trimmed().isEmpty())
        suggestedName = m_nomeStudio->text().trimmed();
    RegistrazioneSocialDialog::Dati dati;
    dati.email = email;
    dati.suggestedName = suggestedName;
    dati.consensoIniziale = m_privacyAccepted;
    const QPointer<LoginScreen> self(this);
    dati.apriPrivacy = [self] {
        if (self)
            self->apriLegale(false);
    };
    std::optional<QString> nome = co_await RegistrazioneSocialDialog::mostra(this, std::move(dati));
    co_return nome;
}

QCoro::Task<> LoginScreen::mostraSceltaStudio(SceltaStudioRichiesta richiesta)
{
    const QPointer<LoginScreen> self(this);
    m_oauthBusy = false;
    const std::optional<StudioProposto> scelto = co_await SceltaStudioDialog::mostra(this, richiesta);
    if (!self || !scelto)
        co_return;
    m_modo = Modo::studioLogin;
    m_primaAperta = true;
    m_scuolaAperta = false;
    m_studioId->setText(scelto->studioId);
    if (!richiesta.email().isEmpty())
        m_email->setText(richiesta.email());
    mostraFaccia();
    mostraAvviso(this, S::current().t(QStringLiteral("auth.scelta_studio_ora_accedi"),
                                      {{QStringLiteral("studio"), scelto->nome}}));
}

QCoro::Task<bool> LoginScreen::entraConImpronta(nlohmann::ordered_json risposta)
{
    const QPointer<LoginScreen> self(this);
    if (!m_porta.entraConImpronta)
        co_return false;
    const QString nome = testoGoogle(risposta, "studio_name");
    const QString studioId = testoGoogle(risposta, "studio_id");
    const QString email = testoGoogle(risposta, "email");
    const bool dentro = co_await m_porta.entraConImpronta(std::move(risposta));
    if (!dentro || !self)
        co_return dentro;
    avvisaStudioEntrato(nome.isEmpty() ? studioId : nome, email);
    m_porta.naviga(QStringLiteral("/"));
    co_return true;
}

} // namespace vl::auth
