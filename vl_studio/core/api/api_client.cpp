#include "vl_studio/core/api/api_client.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/api/chiavi_uniche.h"
#include "vl_studio/core/api/origine_scrittura.h"
#include "vl_studio/core/api/pausa_troppe_richieste.h"
#include "vl_studio/core/api/versione_app.h"
#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"
#include "platform/http/http_sender.h"
#include "platform/prefs/preferences.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QStringList>

#include <utility>
#include <vector>

namespace vl {

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

constexpr std::chrono::milliseconds kIdempotencyResendGap = 700ms;
constexpr int kIdempotencyResends = 3;
constexpr std::chrono::milliseconds kLongPostTimeout = 240s;
// Bodies above this are decoded on a worker, away from the UI thread.
constexpr qsizetype kDecodeOnWorkerFrom = 256 * 1024;

const QByteArray kDashToken = "X-Dash-Token";
const QByteArray kArtistToken = "X-Artist-Token";
const QByteArray kIdempotencyKey = "Idempotency-Key";
const QString kRetriedAfter429 = QStringLiteral("ritentata_dopo_429");
const QString kKeyResends = QStringLiteral("ritenti_chiave");
const QString kBaseUrlKey = QStringLiteral("vel_base_url");
// Where setByteBody keeps a raw body and its content type inside the request.
const QString kByteBody = QStringLiteral("corpo_byte");
const QString kByteBodyType = QStringLiteral("corpo_byte_tipo");

// JSON when it is JSON, the text as a JSON string otherwise, null when empty.
Json decodeFailureBody(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!parsed.is_discarded())
        return parsed;
    return QString::fromUtf8(bytes).toStdString();
}

Json parseAnswer(const QByteArray& bytes)
{
    return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

// The request as a failure keeps it: the session token never travels inside an exception.
HttpFailureRequest failureRequestOf(const ApiRequest& request)
{
    HttpFailureRequest kept{request.method, request.url.toString(QUrl::FullyEncoded), request.headers, request.extra};
    kept.extra.remove(kByteBody);
    for (auto& [name, value] : kept.headers) {
        if (name.compare(kDashToken, Qt::CaseInsensitive) == 0 || name.compare(kArtistToken, Qt::CaseInsensitive) == 0)
            value = "***";
    }
    return kept;
}

QStringList headerValues(const HttpHeaders& headers, const QByteArray& name)
{
    QStringList values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(QString::fromUtf8(value));
    }
    return values;
}

std::optional<QString> firstHeaderText(const HttpHeaders& headers, const QByteArray& name)
{
    const std::optional<QByteArray> value = velplat::firstHeader(headers, name);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(*value);
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

ApiResponse ApiResponse::json(const nlohmann::ordered_json& data, int status)
{
    ApiResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = QByteArray::fromStdString(data.dump());
    return response;
}

struct ApiClient::Impl {
    explicit Impl(Config config)
        : clock(std::move(config.clock))
        , timeouts(config.timeouts)
        , baseUrl(config.builtInBaseUrl)
        , chiavi(clock.now)
    {
    }

    ApiClock clock;
    velplat::HttpTimeouts timeouts;
    QString baseUrl;
    QString token;
    std::optional<QString> studioId;
    QString userType = QStringLiteral("admin");
    ApiClientHooks hooks;
    ChiaviUniche chiavi;
    PausaTroppeRichieste pausa;
    QNetworkAccessManager network;
    // Replaced, never changed in place: a request runs on the chain it started with.
    std::shared_ptr<const std::vector<std::shared_ptr<ApiInterceptor>>> chain =
        std::make_shared<const std::vector<std::shared_ptr<ApiInterceptor>>>();
};

namespace {

using ImplPtr = std::shared_ptr<ApiClient::Impl>;
using Chain = std::shared_ptr<const std::vector<std::shared_ptr<ApiInterceptor>>>;

QCoro::Task<ApiResponse> dispatch(ImplPtr d, ApiRequest request);

void addHeaders(ApiClient::Impl& d, ApiRequest& request)
{
    for (const auto& [name, value] : VersioneApp::intestazioni())
        velplat::setHeader(request.headers, name, value);
    velplat::removeHeader(request.headers, kDashToken);
    velplat::removeHeader(request.headers, kArtistToken);
    if (!d.token.isEmpty() && stessaOrigine(request.url, QUrl(d.baseUrl))) {
        const QByteArray name = d.userType == QStringLiteral("artist") ? kArtistToken : kDashToken;
        velplat::setHeader(request.headers, name, d.token.toUtf8());
    }
    velplat::setHeader(request.headers, "Accept-Language", S::current().language().toUtf8());
    const QVariant byteType = request.extra.value(kByteBodyType);
    velplat::setHeader(request.headers, "Content-Type",
                       byteType.isValid() ? byteType.toByteArray() : QByteArrayLiteral("application/json"));
    if (metodoCheScrive(request.method))
        velplat::setHeader(request.headers, "X-Vel-Origine", origineDiQuestoAvvio().toUtf8());
    if (ChiaviUniche::coperta(request.method, request.url) && !velplat::firstHeader(request.headers, kIdempotencyKey)) {
        const std::optional<QByteArray> bytes = ApiClient::byteBody(request);
        const QString key = d.chiavi.chiavePer(
            request.url, bytes ? QString::fromUtf8(*bytes) : ChiaviUniche::testoDelCorpo(request.body));
        velplat::setHeader(request.headers, kIdempotencyKey, key.toUtf8());
    }
}

velplat::HttpRequest toHttp(const ApiRequest& request)
{
    velplat::HttpRequest http;
    http.method = request.method.toUtf8();
    http.url = request.url;
    http.headers = request.headers;
    if (const std::optional<QByteArray> bytes = ApiClient::byteBody(request))
        http.body = *bytes;
    else if (request.body)
        http.body = QByteArray::fromStdString(request.body->dump(-1, ' ', false, Json::error_handler_t::replace));
    http.timeouts = request.timeouts;
    http.redirects = velplat::HttpRedirects::SameOrigin;
    return http;
}

// Reports a failure that goes to the caller: trace id, telemetry, and the application-wide
// signals it may carry.
void reportFailure(const ApiClient::Impl& d, const ApiRequest& request, const HttpFailure& failure)
{
    const std::optional<HttpFailureResponse>& response = failure.response();
    if (response)
        DiagnosticsServerTrace::remember(firstHeaderText(response->headers, "X-Vel-Traccia"));
    const QString path = request.url.path();
    if (!path.endsWith(QStringLiteral("/diagnostica/app")) && d.hooks.onFailedCall)
        d.hooks.onFailedCall(codiceTelemetria(failure), path, failure.status());
    if (!response)
        return;
    const std::optional<QString> minimum =
        versioneMinimaDalRifiuto(response->status, response->body, headerValues(response->headers, "X-App-Min-Version"));
    if (minimum && d.hooks.onAppTooOld)
        d.hooks.onAppTooOld(*minimum);
    if (response->status == 401 && path.toLower().endsWith(QStringLiteral("/auth/me")) && d.hooks.onUnauthorized)
        d.hooks.onUnauthorized();
    if (response->status == 403 && failure.errorCode() == QStringLiteral("email_da_confermare") && d.hooks.onEmailToConfirm)
        d.hooks.onEmailToConfirm();
}

// The 429 and 409 re-sends go through the whole chain again; their outcome is the call's.
QCoro::Task<ApiResponse> errorStep(ImplPtr d, ApiRequest request, HttpFailure failure)
{
    const std::optional<int> status = failure.status();
    if (status == 429) {
        d->pausa.segna(firstHeaderText(failure.response()->headers, "retry-after"), d->clock.now());
        if (request.method.toUpper() == QStringLiteral("GET") && !request.extra.value(kRetriedAfter429).toBool()) {
            request.extra.insert(kRetriedAfter429, true);
            co_return co_await dispatch(d, std::move(request));
        }
    } else if (status == 409 && failure.errorCode() == QStringLiteral("idempotency_in_progress")
               && velplat::firstHeader(request.headers, kIdempotencyKey)) {
        const int done = request.extra.value(kKeyResends, 0).toInt();
        if (done < kIdempotencyResends) {
            request.extra.insert(kKeyResends, done + 1);
            co_await d->clock.sleep(kIdempotencyResendGap);
            co_return co_await dispatch(d, std::move(request));
        }
    }
    reportFailure(*d, request, failure);
    throw failure;
}

// What the outbound valve inspects: the JSON body, or a raw JSON body decoded (null when it is
// not JSON, or not declared as JSON).
QCoro::Task<Json> bodyForValve(const ApiRequest& request)
{
    const std::optional<QByteArray> bytes = ApiClient::byteBody(request);
    if (!bytes)
        co_return request.body.value_or(Json());
    const QByteArray type = request.extra.value(kByteBodyType).toByteArray().toLower();
    if (!type.startsWith("application/json") || bytes->trimmed().isEmpty())
        co_return Json();
    Json decoded;
    if (bytes->size() >= kDecodeOnWorkerFrom)
        decoded = co_await velplat::runOnWorker(&parseAnswer, *bytes);
    else
        decoded = parseAnswer(*bytes);
    if (decoded.is_discarded())
        co_return Json();
    co_return decoded;
}

// The client's own step, last in the chain.
QCoro::Task<ApiResponse> ownStep(ImplPtr d, ApiRequest request)
{
    const std::chrono::milliseconds wait = d->pausa.restante(d->clock.now());
    if (wait > 0ms)
        co_await d->clock.sleep(wait);
    addHeaders(*d, request);

    std::optional<HttpFailure> failure;
    std::exception_ptr refusal;
    if (d->hooks.outboundValve) {
        const Json checked = co_await bodyForValve(request);
        refusal = d->hooks.outboundValve(request.url.path(), checked);
    }
    if (refusal) {
        failure.emplace(HttpFailureKind::Cancel, failureRequestOf(request), std::nullopt,
                        velplat::exceptionText(refusal), refusal);
    } else {
        std::optional<velplat::HttpResponse> answer;
        try {
            answer = co_await velplat::sendHttp(d->network, toHttp(request), request.cancel);
        } catch (const velplat::HttpTransportError& error) {
            failure.emplace(failureKindOf(error.kind()), failureRequestOf(request), std::nullopt, error.detail());
        }
        if (answer && isSuccess(answer->status)) {
            d->pausa.riuscita();
            co_return ApiResponse{answer->status, answer->headers, answer->body};
        }
        if (answer) {
            failure.emplace(HttpFailureKind::BadResponse, failureRequestOf(request),
                            HttpFailureResponse{answer->status, answer->headers, decodeFailureBody(answer->body)});
        }
    }
    co_return co_await errorStep(d, std::move(request), std::move(*failure));
}

QCoro::Task<ApiResponse> runFrom(ImplPtr d, Chain chain, std::size_t index, ApiRequest request)
{
    if (index >= chain->size())
        co_return co_await ownStep(std::move(d), std::move(request));
    const std::shared_ptr<ApiInterceptor> interceptor = (*chain)[index];
    ApiNext next = [d, chain, index](ApiRequest passed) { return runFrom(d, chain, index + 1, std::move(passed)); };
    co_return co_await interceptor->intercept(std::move(request), std::move(next));
}

QCoro::Task<ApiResponse> dispatch(ImplPtr d, ApiRequest request)
{
    Chain chain = d->chain;
    co_return co_await runFrom(std::move(d), std::move(chain), 0, std::move(request));
}

// An answer made in front of the client's own step may carry any status.
void requireSuccess(const ApiRequest& request, const ApiResponse& response)
{
    if (!isSuccess(response.status)) {
        throw HttpFailure(HttpFailureKind::BadResponse, failureRequestOf(request),
                          HttpFailureResponse{response.status, response.headers, decodeFailureBody(response.body)});
    }
}

} // namespace

ApiClient::ApiClient()
    : ApiClient(Config())
{
}

ApiClient::ApiClient(Config config)
    : m_d(std::make_shared<Impl>(std::move(config)))
{
}

ApiClient::~ApiClient() = default;

void ApiClient::init()
{
    velplat::Preferences& prefs = DevicePreferences::instance();
    const std::optional<QString> stored = prefs.getString(kBaseUrlKey);
    if (!stored)
        return;
    const QString inForce = enforceVelApiBaseUrlForRelease(*stored);
    m_d->baseUrl = inForce;
    if (stored->trimmed() == inForce)
        return;
    if (inForce == builtInApiBaseUrl())
        prefs.remove(kBaseUrlKey);
    else
        prefs.setString(kBaseUrlKey, inForce);
}

void ApiClient::setSession(const QString& token, const QString& studioId, const QString& userType)
{
    m_d->token = token;
    m_d->studioId = studioId;
    m_d->userType = userType;
}

void ApiClient::clearSession()
{
    m_d->token.clear();
    m_d->studioId.reset();
}

bool ApiClient::isAuthenticated() const
{
    if (m_d->hooks.demoActive && m_d->hooks.demoActive())
        return true;
    return !m_d->token.isEmpty();
}

std::optional<QString> ApiClient::studioId() const
{
    return m_d->studioId;
}

QString ApiClient::userType() const
{
    return m_d->userType;
}

QString ApiClient::baseUrl() const
{
    return m_d->baseUrl;
}

void ApiClient::setHooks(ApiClientHooks hooks)
{
    m_d->hooks = std::move(hooks);
}

void ApiClient::insertFirst(std::shared_ptr<ApiInterceptor> interceptor)
{
    auto chain = std::make_shared<std::vector<std::shared_ptr<ApiInterceptor>>>(*m_d->chain);
    chain->insert(chain->begin(), std::move(interceptor));
    m_d->chain = std::move(chain);
}

QUrl ApiClient::resolve(const QString& path, const ApiQuery& query) const
{
    QUrl url(path.startsWith(QStringLiteral("http")) ? path : m_d->baseUrl + QStringLiteral("/dash") + path);
    if (!query.isEmpty()) {
        QString text = url.query(QUrl::FullyEncoded);
        for (const auto& [key, value] : query) {
            if (!text.isEmpty())
                text += QLatin1Char('&');
            text += apiQueryComponent(key) + QLatin1Char('=') + apiQueryComponent(value);
        }
        url.setQuery(text, QUrl::TolerantMode);
    }
    return url;
}

ApiRequest ApiClient::request(const QString& method, const QString& path, const ApiQuery& query) const
{
    ApiRequest request;
    request.method = method.toUpper();
    request.url = resolve(path, query);
    request.timeouts = m_d->timeouts;
    return request;
}

void ApiClient::setByteBody(ApiRequest& request, QByteArray bytes, QByteArray contentType)
{
    request.body.reset();
    request.extra.insert(kByteBody, bytes);
    request.extra.insert(kByteBodyType, contentType);
}

std::optional<QByteArray> ApiClient::byteBody(const ApiRequest& request)
{
    const QVariant bytes = request.extra.value(kByteBody);
    if (!bytes.isValid())
        return std::nullopt;
    return bytes.toByteArray();
}

QCoro::Task<ApiResponse> ApiClient::send(ApiRequest request)
{
    ImplPtr d = m_d;
    co_return co_await dispatch(std::move(d), std::move(request));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::jsonCall(ApiRequest request)
{
    ImplPtr d = m_d;
    const ApiResponse response = co_await dispatch(std::move(d), request);
    requireSuccess(request, response);
    // An empty success (204) is an empty object rather than a type error.
    if (response.body.trimmed().isEmpty())
        co_return Json::object();
    Json decoded;
    if (response.body.size() >= kDecodeOnWorkerFrom)
        decoded = co_await velplat::runOnWorker(&parseAnswer, response.body);
    else
        decoded = parseAnswer(response.body);
    if (!decoded.is_object())
        throw ApiTypeError("the answer is not a JSON object");
    co_return decoded;
}

QCoro::Task<nlohmann::ordered_json> ApiClient::get(QString path, ApiQuery query, velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("GET"), path, query);
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::post(QString path, std::optional<nlohmann::ordered_json> data,
                                                    velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("POST"), path);
    call.body = std::move(data);
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::put(QString path, nlohmann::ordered_json body,
                                                   velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("PUT"), path);
    call.body = std::move(body);
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::patch(QString path, nlohmann::ordered_json body,
                                                     velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("PATCH"), path);
    call.body = std::move(body);
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::del(QString path, std::optional<nlohmann::ordered_json> data,
                                                   velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("DELETE"), path);
    call.body = std::move(data);
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<nlohmann::ordered_json> ApiClient::postLong(QString path, nlohmann::ordered_json body,
                                                        std::optional<std::chrono::milliseconds> timeout,
                                                        velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("POST"), path);
    call.body = std::move(body);
    call.timeouts.send = timeout.value_or(kLongPostTimeout);
    call.timeouts.receive = call.timeouts.send;
    call.cancel = std::move(cancel);
    return jsonCall(std::move(call));
}

QCoro::Task<QByteArray> ApiClient::getBytes(QString path, velplat::HttpCancelToken cancel)
{
    ApiRequest call = request(QStringLiteral("GET"), path);
    call.cancel = std::move(cancel);
    ImplPtr d = m_d;
    const ApiResponse response = co_await dispatch(std::move(d), call);
    requireSuccess(call, response);
    co_return QByteArray(response.body);
}

QCoro::Task<QString> ApiClient::ticket(QString path, std::optional<nlohmann::ordered_json> body, const char* missing)
{
    const Json answer = co_await post(path, std::move(body));
    QString value;
    const auto it = answer.find("ticket");
    if (it != answer.end() && !it->is_null())
        value = it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    value = value.trimmed();
    if (value.isEmpty())
        throw ApiStateError(missing);
    co_return value;
}

QCoro::Task<QString> ApiClient::createWsTicket()
{
    return ticket(QStringLiteral("/ws-ticket"), std::nullopt, "ws_ticket_missing");
}

QCoro::Task<QString> ApiClient::createDownloadTicket(QString id, QString resource)
{
    Json body{{"resource", resource.toStdString()}, {"id", id.toStdString()}};
    return ticket(QStringLiteral("/download-ticket"), std::move(body), "download_ticket_missing");
}

QCoro::Task<QString> ApiClient::createChannelConnectTicket(QString channel)
{
    Json body{{"channel", channel.toStdString()}};
    return ticket(QStringLiteral("/channel-connect-ticket"), std::move(body), "channel_connect_ticket_missing");
}

QString ApiClient::wsUrlWithTicket(const QString& ticket) const
{
    const QString base = m_d->baseUrl;
    QString rest = base;
    if (rest.startsWith(QStringLiteral("https://")))
        rest = rest.mid(8);
    else if (rest.startsWith(QStringLiteral("http://")))
        rest = rest.mid(7);
    const QString scheme = base.startsWith(QStringLiteral("https")) ? QStringLiteral("wss") : QStringLiteral("ws");
    return scheme + QStringLiteral("://") + rest + QStringLiteral("/dash/ws?ticket=") + apiQueryComponent(ticket);
}

} // namespace vl
