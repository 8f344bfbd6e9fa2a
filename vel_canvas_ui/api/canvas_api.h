#pragma once
// The editor's only way to the back end: the host hands it one CanvasApi (the studio's
// VlStudioCanvasAdapter) through canvasApiProvider. JSON calls throw on any status outside
// 200-299; sendRaw never throws on a status and reports "no answer" as status 0.
//
//   auto api = container.read(velui::canvasApiProvider);
//   const auto job = co_await api->post(QStringLiteral("/jobs"), body);
//   const auto raw = co_await api->sendRaw(QStringLiteral("GET"), url, {.wantBytes = true});
//
// UI thread only; several calls may be in flight at once.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vl {
class ClientHttp;
} // namespace vl

namespace velui {

using CanvasJson = nlohmann::ordered_json;
using CanvasQuery = QList<QPair<QString, QString>>;

// The outcome of a raw call, whatever its status.
struct CanvasApiRawResponse {
    // 0 when no answer arrived (time-out, connection error, demo refusal).
    int status = 0;
    // The body when it was a JSON object, else an empty object.
    CanvasJson json = CanvasJson::object();
    // The body when bytes were asked for and an answer arrived.
    std::optional<QByteArray> bytes;
};

struct CanvasRawOptions {
    // Sent as "application/octet-stream" when present; `jsonBody` is then ignored.
    std::optional<QByteArray> bytesBody;
    std::optional<CanvasJson> jsonBody;
    CanvasQuery query;
    bool wantBytes = false;
};

// Time limit for moving `bytes` bytes: 60 s plus one second per whole 32768 bytes.
std::chrono::milliseconds tempoPerByte(qint64 bytes);

class CanvasApi {
public:
    virtual ~CanvasApi() = default;

    // The canvas API's base address (no trailing "/").
    virtual QString apiBase() const = 0;
    // A path starting with "http" as it is, else apiBase() followed by the path.
    virtual QString resolve(const QString& path) const = 0;

    // The decoded object ({} for an empty body). Throws vl::HttpFailure for a status outside
    // 200-299 or no answer, CanvasApiStateError for a body that is not an object.
    virtual QCoro::Task<CanvasJson> get(QString path, CanvasQuery queryParameters = {}) = 0;
    virtual QCoro::Task<CanvasJson> post(QString path, CanvasJson body) = 0;
    // Never throws on an HTTP outcome.
    virtual QCoro::Task<CanvasApiRawResponse> sendRaw(QString method, QString path, CanvasRawOptions options = {}) = 0;

    // The credential the canvas API is called with; never log it.
    virtual QString authCredential() const = 0;
    virtual bool hasAuth() const = 0;
    // Throws CanvasApiStateError "vl_studio_not_authenticated" without a session.
    virtual QCoro::Task<> ensureCanvasApiAuth() = 0;

    // Sends the final photo of a booking to the studio; nothing without a client key or a session.
    virtual QCoro::Task<std::optional<CanvasJson>> attachFinalPhotoToClient(QString clientKey,
                                                                            std::optional<QString> hostStudioId,
                                                                            QByteArray jpegBytes) = 0;
    virtual QCoro::Task<CanvasJson> submitStrokeTuningPreset(CanvasJson tuning) = 0;

    // The authenticated client, lent for byte downloads (downloadCanvasAuthenticatedBytes).
    virtual std::shared_ptr<vl::ClientHttp> httpClient() const = 0;
};

} // namespace velui
