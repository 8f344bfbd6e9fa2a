// The sign-in and account operations of the client: fixed paths, fixed bodies.

#include "vl_studio/core/api/api_client.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/api_url_policy.h"
#include "vl_studio/core/api/scelta_studio_richiesta.h"
#include "vel_kit/i18n/s.h"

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

bool okVero(const Json& answer)
{
    const auto ok = answer.find("ok");
    return answer.is_object() && ok != answer.end() && ok->is_boolean() && ok->get<bool>();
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

QCoro::Task<Json> ApiClient::login(QString email, QString password, QString studioId)
{
    return post(QStringLiteral("/auth/login"), corpoLogin(email, password, studioId));
}

QCoro::Task<Json> ApiClient::resendEmailVerification(QString email, QString password, QString studioId)
{
    return post(QStringLiteral("/auth/login"), corpoLogin(email, password, studioId));
}

QCoro::Task<Json> ApiClient::verifyEmailCode(QString code, QString email)
{
    Json body{{"token", u8(code.trimmed().toUpper())}};
    const QString address = email.trimmed().toLower();
    if (!address.isEmpty())
        body["email"] = u8(address);
    return post(QStringLiteral("/auth/verify-email"), std::move(body));
}

QCoro::Task<Json> ApiClient::entraUnico(QString email, QString password, std::optional<Json> scelta,
                                        QString studioId)
{
    Json body = Json::object();
    if (!studioId.isEmpty())
        body["studio_id"] = u8(studioId);
    body["email"] = u8(email);
    body["password"] = u8(password);
    if (scelta)
        body["scelta"] = *scelta;
    body["lang"] = lingua();
    return post(QStringLiteral("/auth/entra"), std::move(body));
}

QCoro::Task<Json> ApiClient::registerStudio(RegisterStudio data)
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
    return post(QStringLiteral("/auth/register-studio"), std::move(body));
}

QCoro::Task<Json> ApiClient::passwordDimenticataUnica(QString email)
{
    return post(QStringLiteral("/auth/password-dimenticata"), Json{{"email", u8(email)}, {"lang", lingua()}});
}

QCoro::Task<Json> ApiClient::nuovaPasswordUnica(QString code, QString email, QString newPassword)
{
    return post(QStringLiteral("/auth/nuova-password"),
                Json{{"email", u8(email)}, {"codice", u8(code)}, {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> ApiClient::scuolaLogin(QString email, QString password)
{
    return post(QStringLiteral("/scuola/login"), Json{{"email", u8(email)}, {"password", u8(password)}});
}

QCoro::Task<Json> ApiClient::scuolaAttiva(QString artistId, QString email, QString newPassword, QString password,
                                          QString studioId)
{
    return post(QStringLiteral("/scuola/attiva"),
                Json{{"studio_id", u8(studioId)},
                     {"artist_id", u8(artistId)},
                     {"password", u8(password)},
                     {"email", u8(email)},
                     {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> ApiClient::scuolaConferma(QString code, QString email)
{
    return post(QStringLiteral("/scuola/attiva/conferma"), Json{{"email", u8(email)}, {"codice", u8(code)}});
}

QCoro::Task<Json> ApiClient::scuolaPasswordDimenticata(QString email)
{
    return post(QStringLiteral("/scuola/password-dimenticata"), Json{{"email", u8(email)}});
}

QCoro::Task<Json> ApiClient::scuolaNuovaPassword(QString code, QString email, QString newPassword)
{
    return post(QStringLiteral("/scuola/nuova-password"),
                Json{{"email", u8(email)}, {"codice", u8(code)}, {"nuova_password", u8(newPassword)}});
}

QCoro::Task<Json> ApiClient::getMe(std::optional<std::chrono::milliseconds> timeout)
{
    ApiRequest call = request(QStringLiteral("GET"), QStringLiteral("/auth/me"));
    limita(call.timeouts, timeout);
    return jsonCall(std::move(call));
}

QCoro::Task<Json> ApiClient::getLegalStatus(std::optional<std::chrono::milliseconds> timeout)
{
    ApiRequest call = request(QStringLiteral("GET"), QStringLiteral("/legal/status"));
    limita(call.timeouts, timeout);
    return jsonCall(std::move(call));
}

QCoro::Task<Json> ApiClient::acceptLegal()
{
    return post(QStringLiteral("/legal/accept"), Json{{"privacy_version", "3.0"}, {"terms_version", "1.1"}});
}

QString ApiClient::channelConnectOrigin() const
{
    const QString base = baseUrl().trimmed();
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

QString indirizzoGoogle(const ApiClient& client, const char* path)
{
    QString origin = client.channelConnectOrigin();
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

} // namespace

QCoro::Task<Json> ApiClient::startGoogleLogin(QString appNonce, QString intent, QString studioId)
{
    const Json body{{"studio_id", u8(studioId.trimmed().toLower())},
                    {"return_url", "vlstudio://oauth-callback"},
                    {"app_nonce", u8(appNonce)},
                    {"intent", intent == QStringLiteral("register") ? "register" : "login"}};
    const Json answer = co_await post(indirizzoGoogle(*this, "start"), body);
    const QString authUrl = testoTrimmed(answer, "auth_url");
    const QString state = testoTrimmed(answer, "state");
    if (authUrl.isEmpty() || state.isEmpty())
        throw ApiStateError("google_login_start_incompleto");
    co_return Json{{"auth_url", u8(authUrl)}, {"state", u8(state)}};
}

QCoro::Task<Json> ApiClient::exchangeGoogleAuthCode(QString appNonce, QString code)
{
    const Json body{{"code", u8(code)}, {"app_nonce", u8(appNonce)}};
    std::optional<Json> answer;
    std::optional<HttpFailure> refused;
    try {
        answer = co_await post(indirizzoGoogle(*this, "exchange"), body);
    } catch (const HttpFailure& failure) {
        refused = failure;
    }
    if (refused)
        rilancia(*refused);
    if (!okVero(*answer))
        throw ApiStateError("google_exchange_rifiutato");
    co_return Json(*answer);
}

QCoro::Task<Json> ApiClient::createGoogleAccount(QString appNonce, QString signupCode, QString studioName)
{
    const Json body{{"signup_code", u8(signupCode)},
                    {"app_nonce", u8(appNonce)},
                    {"studio_name", u8(studioName.trimmed())},
                    {"privacy_accepted", true},
                    {"terms_accepted", true}};
    std::optional<Json> answer;
    std::optional<HttpFailure> refused;
    try {
        answer = co_await post(indirizzoGoogle(*this, "create"), body);
    } catch (const HttpFailure& failure) {
        refused = failure;
    }
    if (refused)
        rilancia(*refused);
    if (!okVero(*answer))
        throw ApiStateError("google_create_rifiutato");
    co_return Json(*answer);
}

} // namespace vl
