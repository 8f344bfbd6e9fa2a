#include "vl_studio/features/design/vl_studio_canvas_adapter.h"

#include "vel_canvas_ui/api/canvas_api_errors.h"
#include "vel_canvas_ui/api/canvas_http_answer.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/api/api_url_policy.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/demo/disegno_della_prova.h"
#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include <QStringList>

namespace vl::design {

namespace {

using Json = nlohmann::ordered_json;

const QString kCanvasPath = QStringLiteral("/canvas/v1");
const QByteArray kCanvasTokenHeader = "X-Dash-Token";
// What authCredential says while the demo is on: the demo has no session.
const QString kCredenzialeDellaProva = QStringLiteral("prova");
// Byte answers through sendRaw may be this large before their time runs out.
constexpr qint64 kGrandeDownload = 26214400;

QString baseDelDisegno(const ApiClient& client)
{
    return canvasApiBaseFromVelApiBase(client.baseUrl()) + kCanvasPath;
}

// Adds the session's credential to requests for the canvas base's own origin only, and strips
// one a caller may have set on a request for any other address.
class CredenzialeDelDisegno final : public InterceptoreHttp {
public:
    CredenzialeDelDisegno(std::shared_ptr<ApiClient> client, VlStudioCanvasAdapter::TokenDiSessione token)
        : m_client(std::move(client))
        , m_token(std::move(token))
    {
    }

    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, ProssimoHttp next) override
    {
        velplat::removeHeader(request.headers, kCanvasTokenHeader);
        const QString token = m_token ? m_token() : QString();
        if (!token.isEmpty() && stessaOrigine(request.url, QUrl(baseDelDisegno(*m_client))))
            velplat::setHeader(request.headers, kCanvasTokenHeader, token.toUtf8());
        velplat::HttpResponse answer = co_await next(std::move(request));
        co_return answer;
    }

private:
    std::shared_ptr<ApiClient> m_client;
    VlStudioCanvasAdapter::TokenDiSessione m_token;
};

std::optional<QString> nonVuoto(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

velui::CanvasApiRawResponse rispostaGrezza(int status, const Json& body, std::optional<QByteArray> bytes)
{
    velui::CanvasApiRawResponse raw;
    raw.status = status;
    raw.json = body.is_object() ? body : Json::object();
    raw.bytes = std::move(bytes);
    return raw;
}

} // namespace

QString canvasApiBaseFromVelApiBase(const QString& base)
{
    QString trimmed = base.trimmed();
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() && !url.path().isEmpty())
        return builtInApiBaseUrl();
    return trimmed;
}

VlStudioCanvasAdapter::VlStudioCanvasAdapter(std::shared_ptr<ApiClient> client, bool isStudioOwner,
                                             TokenDiSessione token)
    : m_client(std::move(client))
    , m_isStudioOwner(isStudioOwner)
    , m_token(std::move(token))
{
    OpzioniHttp opzioni;
    opzioni.base = QUrl(apiBase());
    opzioni.headers = {{QByteArray("Content-Type"), QByteArray("application/json")}};
    opzioni.timeouts.connect = std::chrono::seconds(20);
    opzioni.timeouts.send = std::chrono::seconds(90);
    opzioni.timeouts.receive = std::chrono::seconds(90);
    std::shared_ptr<ClientHttp> http = httpConGuardia(std::move(opzioni));
    // ClientHttp only adds at the front, so the credential goes in just ahead of the guard:
    // it only sets a header, and the guard still refuses everything during the demo.
    http->insertFirst(std::make_shared<CredenzialeDelDisegno>(m_client, m_token));
    http->insertFirst(std::make_shared<DisegnoDellaProva>());
    m_http = std::move(http);
}

VlStudioCanvasAdapter::~VlStudioCanvasAdapter() = default;

QString VlStudioCanvasAdapter::apiBase() const
{
    return baseDelDisegno(*m_client);
}

QString VlStudioCanvasAdapter::resolve(const QString& path) const
{
    if (path.startsWith(QStringLiteral("http")))
        return path;
    return apiBase() + path;
}

QUrl VlStudioCanvasAdapter::indirizzo(const QString& path, const velui::CanvasQuery& query) const
{
    QUrl url(resolve(path));
    if (query.isEmpty())
        return url;
    QStringList parti;
    if (url.hasQuery())
        parti << url.query(QUrl::FullyEncoded);
    for (const auto& [nome, valore] : query)
        parti << apiQueryComponent(nome) + QLatin1Char('=') + apiQueryComponent(valore);
    url.setQuery(parti.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QCoro::Task<velui::CanvasJson> VlStudioCanvasAdapter::chiamataJson(QByteArray method, QString path,
                                                                   velui::CanvasQuery query,
                                                                   std::optional<velui::CanvasJson> body)
{
    std::shared_ptr<ClientHttp> http = m_http;
    velplat::HttpRequest request = http->request(method, indirizzo(path, query));
    if (body)
        request.body = QByteArray::fromStdString(body->dump());
    velplat::HttpRequest sent = request;
    sent.body.clear();
    const velplat::HttpResponse answer = co_await http->send(std::move(request));
    if (!velui::canvasStatusOk(answer.status))
        throw velui::canvasStatusFailure(sent, answer);
    Json decoded = velui::canvasBodyJson(answer.body);
    if (decoded.is_null())
        co_return Json::object();
    if (!decoded.is_object())
        throw velui::CanvasApiStateError(QStringLiteral("canvas_response_not_object"));
    co_return decoded;
}

QCoro::Task<velui::CanvasJson> VlStudioCanvasAdapter::get(QString path, velui::CanvasQuery queryParameters)
{
    return chiamataJson("GET", std::move(path), std::move(queryParameters), std::nullopt);
}

QCoro::Task<velui::CanvasJson> VlStudioCanvasAdapter::post(QString path, velui::CanvasJson body)
{
    return chiamataJson("POST", std::move(path), {}, std::move(body));
}

QCoro::Task<velui::CanvasApiRawResponse> VlStudioCanvasAdapter::sendRaw(QString method, QString path,
                                                                        velui::CanvasRawOptions options)
{
    std::shared_ptr<ClientHttp> http = m_http;
    velplat::HttpRequest request = http->request(method.toUpper().toLatin1(), indirizzo(path, options.query));
    if (options.bytesBody) {
        request.body = *options.bytesBody;
        velplat::setHeader(request.headers, "Content-Type", "application/octet-stream");
        request.timeouts.send = velui::tempoPerByte(options.bytesBody->size());
    } else {
        if (options.jsonBody)
            request.body = QByteArray::fromStdString(options.jsonBody->dump());
        velplat::setHeader(request.headers, "Content-Type", "application/json");
    }
    if (options.wantBytes)
        request.timeouts.receive = velui::tempoPerByte(kGrandeDownload);
    else if (options.bytesBody)
        request.timeouts.receive = velui::tempoPerByte(options.bytesBody->size());
    const bool wantBytes = options.wantBytes;
    try {
        const velplat::HttpResponse answer = co_await http->send(std::move(request));
        if (wantBytes)
            co_return rispostaGrezza(answer.status, Json::object(), answer.body);
        co_return rispostaGrezza(answer.status, velui::canvasBodyJson(answer.body), std::nullopt);
    } catch (const HttpFailure& failure) {
        if (failure.response())
            co_return rispostaGrezza(failure.response()->status, failure.response()->body, std::nullopt);
        co_return velui::CanvasApiRawResponse{};
    }
}

QString VlStudioCanvasAdapter::authCredential() const
{
    if (ModalitaProva::attiva())
        return kCredenzialeDellaProva;
    return m_token ? m_token() : QString();
}

bool VlStudioCanvasAdapter::hasAuth() const
{
    return m_client->isAuthenticated();
}

QCoro::Task<> VlStudioCanvasAdapter::ensureCanvasApiAuth()
{
    if (!m_client->isAuthenticated())
        throw velui::CanvasApiStateError(QStringLiteral("vl_studio_not_authenticated"));
    co_return;
}

QCoro::Task<std::optional<velui::CanvasJson>>
VlStudioCanvasAdapter::attachFinalPhotoToClient(QString clientKey, std::optional<QString> hostStudioId,
                                                QByteArray jpegBytes)
{
    const QString chiave = clientKey.trimmed();
    if (chiave.isEmpty() || !m_client->isAuthenticated())
        co_return std::nullopt;
    const std::optional<QString> host = nonVuoto(hostStudioId);
    const QString segmento = IndirizzoCliente::segmento(chiave, host);
    QString path;
    if (m_isStudioOwner && !host)
        path = apiPath({QStringLiteral("bookings"), segmento, QStringLiteral("completion-photo")});
    else if (host)
        path = apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), *host, QStringLiteral("bookings"),
                        segmento, QStringLiteral("completion-photo")});
    else
        path = apiPath({QStringLiteral("artist"), QStringLiteral("bookings"), segmento,
                        QStringLiteral("completion-photo")});
    Json body = {
        {"image_base64", jpegBytes.toBase64().toStdString()},
        {"mime_type", "image/jpeg"},
        {"origine", "design"},
    };
    std::shared_ptr<ApiClient> client = m_client;
    Json answer = co_await client->post(path, std::move(body));
    co_return std::optional<velui::CanvasJson>(std::move(answer));
}

QCoro::Task<velui::CanvasJson> VlStudioCanvasAdapter::submitStrokeTuningPreset(velui::CanvasJson tuning)
{
    if (!m_client->isAuthenticated())
        throw velui::CanvasApiStateError(QStringLiteral("vl_studio_not_authenticated"));
    QCoro::Task<velui::CanvasJson> sent = post(QStringLiteral("/dev/stroke-preset"), std::move(tuning));
    velui::CanvasJson answer = co_await std::move(sent);
    co_return answer;
}

std::shared_ptr<ClientHttp> VlStudioCanvasAdapter::httpClient() const
{
    return m_http;
}

} // namespace vl::design
