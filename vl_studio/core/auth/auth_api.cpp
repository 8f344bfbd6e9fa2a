#include "vl_studio/core/auth/auth_api.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/api_url_policy.h"
#include "vl_studio/core/api/scelta_studio_richiesta.h"
#include "vl_studio/core/auth/auth_notifier_passi.h"
#include "vel_kit/i18n/s.h"

#include "platform/async/exception_text.h"

#include <QDebug>
#include <QUrl>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::string u8(const QString& text)
{
    return text.toStdString();
}

std::string lingua()
{
    return u8(S::current().language());
}

QString testoTrimmed(const Json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    const QString text =
        it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    return text.trimmed();
}

void limita(velplat::HttpTimeouts& timeouts, std::optional<std::chrono::milliseconds> limit)
{
    if (!limit)
        return;
    timeouts.connect = std::min(timeouts.connect, *limit);
    timeouts.send = std::min(timeouts.send, *limit);
    timeouts.receive = std::min(timeouts.receive, *limit);
}

Json corpoLogin(const QString& email, const QString& password, const QString& studioId)
{
    return Json{{"studio_id", u8(studioId)}, {"email", u8(email)}, {"password", u8(password)}, {"lang", lingua()}};
}

bool hostDelProdotto(const QString& host)
{
    return host == kMakerDomain || host.endsWith(QLatin1Char('.') + kMakerDomain) || host == kProductDomain
        || host == QStringLiteral("www.") + kProductDomain;
}

} // namespace

AuthApi::AuthApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<Json> AuthApi::login(QString email, QString password, QString studioId) const
{
    return m_client->post(QStringLiteral("/auth/login"), corpoLogin(email, password, studioId));
}

QCoro::Task<Json> AuthApi::resendEmailVerification(QString email, QString password, QString studioId) const
{
    return m_client->post(QStringLiteral("/auth/login"), corpoLogin(email, password, studioId));
}

QCoro::Task<Json> AuthApi::resendVerification(QString email, velplat::HttpCancelToken cancel) const
{
    return m_client->post(QStringLiteral("/auth/resend-verification"), Json{{"email", u8(email)}}, std::move(cancel));
}

QCoro::Task<Json> AuthApi::verifyEmailCode(QString code, QString email) const
{
    Json body{{"token", u8(code.trimmed().toUpper())}};
    const QString address = email.trimmed().toLower();
    if (!address.isEmpty())
        body["email"] = u8(address);
    return m_client->post(QStringLiteral("/auth/verify-email"), std::move(body));
}

QCoro::Task<Json> AuthApi::entraUnico(QString email, QString password, std::optional<Json> scelta,
                                        QString studioId) const
{
    Json body = Json::object();
    if (!studioId.isEmpty())
        body["studio_id"] = u8(studioId);
    body["email"] = u8(email);
    body["password"] = u8(password);
    if (scelta)
        body["scelta"] = *scelta;
    body["lang"] = lingua();
    return m_client->post(QStringLiteral("/auth/entra"), std::move(body));
}

QCoro::Task<Json> AuthApi::registerStudio(RegisterStudio data) const
{
    Json body{{"studio_name", u8(data.studioName)}, {"email", u8(data.email)},     {"password", u8(data.password)},
              {"privacy_accepted", true},          {"terms_accepted", true}};
    if (data.ownerName)
        body["owner_name"] = u8(*data.ownerName);
    if (data.country)
        body["country"] = u8(*data.country);
    if (data.region)
        body["region"] = u8(*data.region);
    body["lang"] = lingua();
    if (data.accountType == QStringLiteral("artist") || data.accountType == QStringLiteral("independent_artist"))
        body["account_type"] = "artist";
    return m_client->post(QStringLiteral("/auth/register-studio"), std::move(body));
}

QCoro::Task<Json> AuthApi::passwordDimenticataUnica(QString email) const
{
    return m_client->post(QStringLiteral("/auth/password-dimenticata"), Json{{"email", u8(email)}, {"lang", lingua()}});
}

QCoro::Task<Json> AuthApi::nuovaPasswordUnica(QString code, QString email, QString newPassword) const
{
    return m_client->post(QStringLiteral("/auth/nuova-password"),
                Json{{"email", u8(email)}, {"codice", u8(code)}, {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> AuthApi::scuolaLogin(QString email, QString password) const
{
    return m_client->post(QStringLiteral("/scuola/login"), Json{{"email", u8(email)}, {"password", u8(password)}});
}

QCoro::Task<Json> AuthApi::scuolaAttiva(QString artistId, QString email, QString newPassword, QString password,
                                          QString studioId) const
{
    return m_client->post(QStringLiteral("/scuola/attiva"),
                Json{{"studio_id", u8(studioId)},
                     {"artist_id", u8(artistId)},
                     {"password", u8(password)},
                     {"email", u8(email)},
                     {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> AuthApi::scuolaConferma(QString code, QString email) const
{
    return m_client->post(QStringLiteral("/scuola/attiva/conferma"), Json{{"email", u8(email)}, {"codice", u8(code)}});
}

QCoro::Task<Json> AuthApi::scuolaPasswordDimenticata(QString email) const
{
    return m_client->post(QStringLiteral("/scuola/password-dimenticata"), Json{{"email", u8(email)}});
}

QCoro::Task<Json> AuthApi::scuolaNuovaPassword(QString code, QString email, QString newPassword) const
{
    return m_client->post(QStringLiteral("/scuola/nuova-password"),
                Json{{"email", u8(email)}, {"codice", u8(code)}, {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> AuthApi::getMe(std::optional<std::chrono::milliseconds> timeout,
                                 velplat::HttpCancelToken cancel) const
{
    ApiRequest call = m_client->request(QStringLiteral("GET"), QStringLiteral("/auth/me"));
    limita(call.timeouts, timeout);
    call.cancel = std::move(cancel);
    return m_client->jsonCall(std::move(call));
}

QCoro::Task<Json> AuthApi::getLegalStatus(std::optional<std::chrono::milliseconds> timeout) const
{
    ApiRequest call = m_client->request(QStringLiteral("GET"), QStringLiteral("/legal/status"));
    limita(call.timeouts, timeout);
    return m_client->jsonCall(std::move(call));
}

QCoro::Task<Json> AuthApi::acceptLegal() const
{
    return m_client->post(QStringLiteral("/legal/accept"), Json{{"privacy_version", "3.0"}, {"terms_version", "1.1"}});
}

namespace {

QCoro::Task<> logoutWith(std::shared_ptr<ApiClient> client)
{
    const ApiRequest call = client->request(QStringLiteral("POST"), QStringLiteral("/auth/logout"));
    std::exception_ptr failed;
    try {
        co_await client->send(call);
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed)
        qInfo().noquote() << "[api] logout lato server non riuscito:" << velplat::exceptionText(failed);
    client->clearSession();
}

} // namespace

QCoro::Task<> AuthApi::logout() const
{
    return logoutWith(m_client);
}

QString AuthApi::channelConnectOrigin() const
{
    const QString base = m_client->baseUrl().trimmed();
    const QUrl url(base, QUrl::StrictMode);
    if (base.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return builtInApiBaseUrl();
    const QString host = url.host().toLower();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const bool apiPath = path == QStringLiteral("/api") || path.startsWith(QStringLiteral("/api/"));
    if (hostDelProdotto(host) && apiPath)
        return builtInApiBaseUrl();
    if (path == QStringLiteral("/api") || path.endsWith(QStringLiteral("/api"))) {
        QString trimmed = base;
        if (trimmed.endsWith(QLatin1Char('/')))
            trimmed.chop(1);
        trimmed.chop(4);
        return trimmed;
    }
    return base;
}

namespace {

QString indirizzoGoogle(QString origin, const char* path)
{
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin + QStringLiteral("/dash/auth/google/") + QLatin1String(path);
}

// A refusal whose body asks for a studio choice becomes that request.
[[noreturn]] void rilancia(const HttpFailure& failure)
{
    if (failure.response()) {
        if (std::optional<SceltaStudioRichiesta> scelta = SceltaStudioRichiesta::daRisposta(failure.response()->body))
            throw *scelta;
    }
    throw failure;
}

// The three steps run on their own copy of the client: the AuthApi may go meanwhile.
QCoro::Task<Json> startGoogleWith(std::shared_ptr<ApiClient> client, QString origin, QString appNonce, QString intent,
                                  QString studioId)
{
    const Json body{{"studio_id", u8(studioId.trimmed().toLower())},
                    {"return_url", "vlstudio://oauth-callback"},
                    {"app_nonce", u8(appNonce)},
                    {"intent", intent == QStringLiteral("register") ? "register" : "login"}};
    const Json answer = co_await client->post(indirizzoGoogle(origin, "start"), body);
    const QString authUrl = testoTrimmed(answer, "auth_url");
    const QString state = testoTrimmed(answer, "state");
    if (authUrl.isEmpty() || state.isEmpty())
        throw ApiStateError("google_login_start_incompleto");
    co_return Json{{"auth_url", u8(authUrl)}, {"state", u8(state)}};
}

QCoro::Task<Json> exchangeGoogleWith(std::shared_ptr<ApiClient> client, QString origin, QString appNonce, QString code)
{
    const Json body{{"code", u8(code)}, {"app_nonce", u8(appNonce)}};
    std::optional<Json> answer;
    std::optional<HttpFailure> refused;
    try {
        answer = co_await client->post(indirizzoGoogle(origin, "exchange"), body);
    } catch (const HttpFailure& failure) {
        refused = failure;
    }
    if (refused)
        rilancia(*refused);
    if (!authpassi::okVero(*answer))
        throw ApiStateError("google_exchange_rifiutato");
    co_return Json(*answer);
}

QCoro::Task<Json> createGoogleWith(std::shared_ptr<ApiClient> client, QString origin, QString appNonce,
                                   QString signupCode, QString studioName)
{
    const Json body{{"signup_code", u8(signupCode)},
                    {"app_nonce", u8(appNonce)},
                    {"studio_name", u8(studioName.trimmed())},
                    {"privacy_accepted", true},
                    {"terms_accepted", true}};
    std::optional<Json> answer;
    std::optional<HttpFailure> refused;
    try {
        answer = co_await client->post(indirizzoGoogle(origin, "create"), body);
    } catch (const HttpFailure& failure) {
        refused = failure;
    }
    if (refused)
        rilancia(*refused);
    if (!authpassi::okVero(*answer))
        throw ApiStateError("google_create_rifiutato");
    co_return Json(*answer);
}

} // namespace

QCoro::Task<Json> AuthApi::startGoogleLogin(QString appNonce, QString intent, QString studioId) const
{
    return startGoogleWith(m_client, channelConnectOrigin(), std::move(appNonce), std::move(intent), std::move(studioId));
}

QCoro::Task<Json> AuthApi::exchangeGoogleAuthCode(QString appNonce, QString code) const
{
    return exchangeGoogleWith(m_client, channelConnectOrigin(), std::move(appNonce), std::move(code));
}

QCoro::Task<Json> AuthApi::createGoogleAccount(QString appNonce, QString signupCode, QString studioName) const
{
    return createGoogleWith(m_client, channelConnectOrigin(), std::move(appNonce), std::move(signupCode),
                            std::move(studioName));
}

QCoro::Task<Json> AuthApi::improntaRegistra(QString publicKeyBase64, QString etichetta) const
{
    return m_client->post(QStringLiteral("/auth/impronta/registra"),
                          Json{{"public_key", u8(publicKeyBase64)}, {"etichetta", u8(etichetta)}});
}

QCoro::Task<Json> AuthApi::improntaSfida(QString keyId) const
{
    return m_client->post(QStringLiteral("/auth/impronta/sfida"), Json{{"key_id", u8(keyId)}});
}

QCoro::Task<Json> AuthApi::improntaEntra(QString keyId, QString sfida, QString firmaBase64) const
{
    return m_client->post(QStringLiteral("/auth/impronta/entra"),
                          Json{{"key_id", u8(keyId)}, {"sfida", u8(sfida)}, {"firma", u8(firmaBase64)}});
}

QCoro::Task<Json> AuthApi::improntaTogli(QString keyId) const
{
    return m_client->post(QStringLiteral("/auth/impronta/togli"), Json{{"key_id", u8(keyId)}});
}

const velplat::Provider<std::shared_ptr<const AuthApi>> authApiProvider(
    QStringLiteral("auth_api"), [](velplat::Ref& ref) { return std::make_shared<const AuthApi>(ref.watch(apiClientProvider)); });

} // namespace vl
