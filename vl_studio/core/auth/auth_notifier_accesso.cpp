// The operations of the session notifier that open a session: the single door, the login
// after an e-mail confirmation, a handed-over session, registration, password reset and the
// school accounts. Each marks the state loading, asks the back end, and either ends in the
// session-established steps or puts the readable failure into the state.

#include "vl_studio/core/auth/auth_notifier.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/auth/auth_errori.h"
#include "vl_studio/core/auth/auth_notifier_passi.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/i18n/locale_notifier.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

using Json = nlohmann::ordered_json;
using namespace authpassi;

namespace {

const QString kSessioneNonValida = QStringLiteral("Sessione Google non valida o scaduta. Accedi di nuovo.");

} // namespace

PostoAccesso PostoAccesso::daJson(const Json& json)
{
    PostoAccesso posto;
    posto.tipo = testoOr(json, "tipo", QStringLiteral("studio"));
    posto.id = testoDi(json, "id");
    posto.nome = testoOr(json, "nome", posto.id);
    posto.ruolo = testoDi(json, "ruolo");
    return posto;
}

Json PostoAccesso::comeScelta() const
{
    return Json{{"tipo", tipo.toStdString()}, {"id", id.toStdString()}};
}

QCoro::Task<EsitoEntra> AuthNotifier::entraDallaPorta(QString email, QString password, QString studioId,
                                                      std::optional<PostoAccesso> scelta)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    const QString typed = email.trimmed();
    std::optional<Json> choice;
    if (scelta)
        choice = scelta->comeScelta();
    std::exception_ptr failure;
    EsitoEntra esito;
    try {
        const Json answer = co_await api.entraUnico(typed, password, choice, normalizeStudioId(studioId));
        if (vivo.expired())
            co_return EsitoEntra();
        esito = co_await esitoDellaPorta(answer, typed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (vivo.expired() || !failure)
        co_return esito;
    const std::optional<Json> body = corpoErrore(failure);
    if (body && testoDi(*body, "error") == QStringLiteral("email_not_verified")) {
        // A marker, not shown as an error box: the screen asks for the e-mailed code.
        fallito(QStringLiteral("email_not_verified"));
        EsitoEntra confirm;
        confirm.tipo = EsitoEntraTipo::emailDaConfermare;
        confirm.studioId = testoDi(*body, "studio_id");
        co_return confirm;
    }
    fallito(extractError(failure));
    co_return EsitoEntra();
}

QCoro::Task<EsitoEntra> AuthNotifier::esitoDellaPorta(Json answer, QString email)
{
    const Vivo vivo = m_alive;
    const auto places = answer.find("scegli");
    if (places != answer.end() && places->is_array()) {
        pubblica(state().copyWith({.isLoading = false}));
        EsitoEntra esito;
        esito.tipo = EsitoEntraTipo::scegli;
        for (const Json& element : *places) {
            if (element.is_object())
                esito.posti.append(PostoAccesso::daJson(element));
        }
        co_return esito;
    }
    const QString kind = testoOr(answer, "tipo", QStringLiteral("studio"));
    const QString greeting = testoOr(answer, "studio_name", testoDi(answer, "studio_id"));
    const QString sessionEmail = testoOr(answer, "email", email);
    if (kind == QStringLiteral("negozio")) {
        pubblica(state().copyWith({.isLoading = false}));
        EsitoEntra esito;
        esito.tipo = EsitoEntraTipo::negozio;
        esito.risposta = answer;
        co_return esito;
    }
    bool opened = false;
    if (kind == QStringLiteral("artista") || kind == QStringLiteral("scuola"))
        opened = co_await entraNelPortale(answer);
    else
        opened = co_await entraComeTitolare(answer, sessionEmail);
    if (vivo.expired() || !opened)
        co_return EsitoEntra();
    EsitoEntra esito;
    esito.tipo = EsitoEntraTipo::dentro;
    esito.nomeStudio = greeting;
    esito.email = sessionEmail;
    co_return esito;
}

QCoro::Task<bool> AuthNotifier::entraComeTitolare(Json answer, QString email)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const auto studio = answer.find("studio_id");
    const QString studioId = studio != answer.end() && studio->is_string()
        ? normalizeStudioId(QString::fromStdString(studio->get<std::string>()))
        : QString();
    const auto token = answer.find("token");
    if (token == answer.end() || !token->is_string())
        throw ApiTypeError("the door's answer has no token");
    co_await setAuth(studioId, QString::fromStdString(token->get<std::string>()), QStringLiteral("admin"), email,
                     std::nullopt);
    if (vivo.expired())
        co_return false;
    studioName = answer.contains("studio_name") && !answer["studio_name"].is_null()
        ? std::optional<QString>(testoDi(answer, "studio_name"))
        : std::nullopt;
    AuthState next;
    std::optional<Json> me;
    try {
        me = co_await api.getMe();
    } catch (...) {
        me.reset();
    }
    if (vivo.expired())
        co_return false;
    if (me) {
        next.accountType = testoOr(*me, "account_type", testoOr(answer, "account_type", QStringLiteral("studio")));
        next.affiliationGuest = affiliationGuestFromMap(*me) || affiliationGuestFromMap(answer);
        next.hasOwnStudio = boolFromMap(*me, false);
    } else {
        next.accountType = testoOr(answer, "account_type", QStringLiteral("studio"));
        next.affiliationGuest = affiliationGuestFromMap(answer);
    }
    next.isAuthenticated = true;
    next.role = roleFromString(testoOr(answer, "role", QStringLiteral("admin")));
    next.isSuperAdmin = answer.contains("role") && ruoloServerESuperAdmin(answer["role"]);
    next.email = email;
    next.studioId = studioId;
    co_await sessioneStabilita(next);
    co_return true;
}

QCoro::Task<bool> AuthNotifier::entraNelPortale(Json answer)
{
    const Vivo vivo = m_alive;
    const QString token = testoOr(answer, "token", testoDi(answer, "artist_token"));
    if (token.isEmpty()) {
        fallito(friendlyBackendError(testoOr(answer, "error", QStringLiteral("login_failed"))));
        co_return false;
    }
    const QString studioId = normalizeStudioId(testoDi(answer, "studio_id"));
    const Json artist = mappa(answer, "artist");
    const QString artistId = testoOr(artist, "id", testoDi(answer, "artist_id"));
    co_await setAuth(studioId, token, QStringLiteral("artist"), std::nullopt, artistId);
    if (vivo.expired())
        co_return false;
    const QString lingua = testoDi(artist, "lang");
    if (!lingua.isEmpty() && m_container)
        co_await m_container->readNotifier(localeProvider).setLocale(lingua);
    if (vivo.expired())
        co_return false;
    AuthState next;
    next.isAuthenticated = true;
    next.role = AuthRole::artist;
    next.studioId = studioId;
    next.artistId = artistId;
    next.artistName = testoOr(artist, "name", testoDi(answer, "artist_name"));
    next.accountType = QStringLiteral("artist");
    co_await sessioneStabilita(next);
    co_return true;
}

QCoro::Task<bool> AuthNotifier::loginAfterVerification(QString accountType, QString email, QString password,
                                                       QString studioId)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    const QString studio = normalizeStudioId(studioId);
    std::exception_ptr failure;
    try {
        const Json answer = co_await api.login(email, password, studio);
        if (vivo.expired())
            co_return false;
        const QString token = testoDi(answer, "token");
        if (token.isEmpty()) {
            fallito(friendlyBackendError(testoOr(answer, "error", QStringLiteral("login_failed"))));
            co_return false;
        }
        co_await setAuth(studio, token, QStringLiteral("admin"), email, std::nullopt);
        if (vivo.expired())
            co_return false;
        AuthState next;
        next.isAuthenticated = true;
        next.role = roleFromString(testoOr(answer, "role", QStringLiteral("admin")));
        next.isSuperAdmin = answer.contains("role") && ruoloServerESuperAdmin(answer["role"]);
        next.email = email;
        next.studioId = studio;
        next.accountType = accountType;
        co_await sessioneStabilita(next);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return false;
}

QCoro::Task<bool> AuthNotifier::verifyEmailCode(QString code, QString email)
{
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    try {
        const Json answer = co_await api.verifyEmailCode(code, email);
        co_return okVero(answer);
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::loginWithOAuthToken(QString accountType, bool affiliationGuest, QString email,
                                                    QString studioId, QString token)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    const QString studio = normalizeStudioId(studioId);
    std::exception_ptr failure;
    bool rejected = false;
    try {
        co_await setAuth(studio, token, QStringLiteral("admin"), email, std::nullopt);
        std::optional<Json> me;
        try {
            me = co_await api.getMe();
        } catch (...) {
            rejected = true;
        }
        if (vivo.expired())
            co_return false;
        if (!rejected) {
            AuthState next;
            next.isAuthenticated = true;
            next.role = AuthRole::admin;
            next.accountType = testoOr(*me, "account_type", accountType);
            next.affiliationGuest = affiliationGuestFromMap(*me) || affiliationGuest;
            next.email = testoOr(*me, "email", email);
            next.studioId = studio;
            next.hasOwnStudio = boolFromMap(*me, false);
            co_await sessioneStabilita(next);
            co_return true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (vivo.expired())
        co_return false;
    // A handed-over session the back end does not accept is removed at once.
    co_await clientLogout();
    if (vivo.expired())
        co_return false;
    fallito(rejected ? kSessioneNonValida : extractError(failure));
    co_return false;
}

QCoro::Task<std::optional<Json>> AuthNotifier::registerStudio(AuthApi::RegisterStudio data)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    std::exception_ptr failure;
    try {
        const Json answer = co_await api.registerStudio(data);
        if (vivo.expired())
            co_return std::nullopt;
        const QString token = testoDi(answer, "token").trimmed();
        const auto verify = answer.find("email_verify_required");
        if (verify != answer.end() && verify->is_boolean() && verify->get<bool>() && token.isEmpty()) {
            pubblica(state().copyWith({.isLoading = false}));
            co_return answer;
        }
        if (token.isEmpty()) {
            fallito(friendlyBackendError(testoOr(answer, "error", QStringLiteral("registration_failed"))));
            co_return std::nullopt;
        }
        permessoDopoBenvenuto = true;
        const QString studio = normalizeStudioId(testoOr(answer, "studio_id", data.studioName));
        co_await setAuth(studio, testoDi(answer, "token"), QStringLiteral("admin"), data.email, std::nullopt);
        if (vivo.expired())
            co_return std::nullopt;
        AuthState next;
        next.isAuthenticated = true;
        next.role = AuthRole::admin;
        next.email = data.email;
        next.studioId = studio;
        next.accountType = data.accountType;
        co_await sessioneStabilita(next);
        co_return answer;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return std::nullopt;
}

QCoro::Task<> AuthNotifier::passwordDimenticata(QString email)
{
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    try {
        co_await api.passwordDimenticataUnica(email.trimmed());
    } catch (...) {
        qInfo().noquote() << "[accesso] password dimenticata:" << velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<EsitoEntra> AuthNotifier::nuovaPassword(QString code, QString email, QString newPassword)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    const QString typed = email.trimmed();
    std::exception_ptr failure;
    Json answer;
    try {
        answer = co_await api.nuovaPasswordUnica(code.trimmed(), typed, newPassword);
    } catch (...) {
        failure = std::current_exception();
    }
    if (vivo.expired())
        co_return EsitoEntra();
    if (failure) {
        fallito(extractError(failure));
        co_return EsitoEntra();
    }
    if (answer.contains("entra_di_nuovo") && answer["entra_di_nuovo"].is_boolean() && answer["entra_di_nuovo"].get<bool>())
        co_return co_await entraDallaPorta(typed, newPassword);
    try {
        co_return co_await esitoDellaPorta(answer, typed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return EsitoEntra();
}

QCoro::Task<bool> AuthNotifier::portaleDa(QCoro::Task<Json> request)
{
    const Vivo vivo = m_alive;
    std::exception_ptr failure;
    try {
        const Json answer = co_await std::move(request);
        if (vivo.expired())
            co_return false;
        co_return co_await entraNelPortale(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return false;
}

QCoro::Task<bool> AuthNotifier::loginScuola(QString email, QString password)
{
    caricando();
    return portaleDa(AuthApi(m_client).scuolaLogin(email.trimmed(), password));
}

QCoro::Task<bool> AuthNotifier::confermaScuola(QString code, QString email)
{
    caricando();
    return portaleDa(AuthApi(m_client).scuolaConferma(code.trimmed(), email.trimmed()));
}

QCoro::Task<bool> AuthNotifier::nuovaPasswordScuola(QString code, QString email, QString newPassword)
{
    caricando();
    return portaleDa(AuthApi(m_client).scuolaNuovaPassword(code.trimmed(), email.trimmed(), newPassword));
}

QCoro::Task<bool> AuthNotifier::attivaScuola(QString artistId, QString email, QString newPassword, QString password,
                                             QString studioId)
{
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    caricando();
    std::exception_ptr failure;
    try {
        co_await api.scuolaAttiva(artistId.trimmed(), email.trimmed(), newPassword, password,
                                      normalizeStudioId(studioId));
    } catch (...) {
        failure = std::current_exception();
    }
    if (vivo.expired())
        co_return false;
    if (failure) {
        fallito(extractError(failure));
        co_return false;
    }
    pubblica(state().copyWith({.isLoading = false}));
    co_return true;
}

QCoro::Task<> AuthNotifier::passwordDimenticataScuola(QString email)
{
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    try {
        co_await api.scuolaPasswordDimenticata(email.trimmed());
    } catch (...) {
        qInfo().noquote() << "[scuola] password dimenticata:" << velplat::exceptionText(std::current_exception());
    }
}

} // namespace vl
