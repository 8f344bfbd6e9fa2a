#pragma once
// The studio's side of the design editor's back-end contract: the editor's CanvasApi. It owns
// the editor's own guarded HTTP client on the canvas API base (the studio back end's base
// followed by "/canvas/v1"): the demo's drawing interceptor first, then the session credential
// and the demo guard. The few studio operations (the booking's final photo) go through the
// studio's ApiClient.
//
//   auto adapter = std::make_shared<vl::VlStudioCanvasAdapter>(client, state.isStudioOwner(), token);
//   const auto tools = co_await adapter->get(QStringLiteral("/tool-settings"));
//
// The credential ("X-Dash-Token", the studio session's token read at every request) goes only
// to the canvas base's own origin: a whole address on another host is fetched without it.
// UI thread only.

#include "vel_canvas_ui/api/canvas_api.h"

#include <QString>

#include <functional>
#include <memory>

namespace vl {
class ApiClient;
class ClientHttp;
}  // namespace vl

namespace vl::design {

// The canvas server's base for a studio back-end base: trimmed, trailing "/" removed; an
// address with a host and a non-empty path gives the build's built-in back-end base.
QString canvasApiBaseFromVelApiBase(const QString& base);

class VlStudioCanvasAdapter final : public velui::CanvasApi {
public:
    // The session's token, read at each request (empty without a session).
    using TokenDiSessione = std::function<QString()>;

    VlStudioCanvasAdapter(std::shared_ptr<ApiClient> client, bool isStudioOwner, TokenDiSessione token);
    ~VlStudioCanvasAdapter() override;

    static std::chrono::milliseconds tempoPerByte(qint64 bytes) { return velui::tempoPerByte(bytes); }

    QString apiBase() const override;
    QString resolve(const QString& path) const override;
    QCoro::Task<velui::CanvasJson> get(QString path, velui::CanvasQuery queryParameters = {}) override;
    QCoro::Task<velui::CanvasJson> post(QString path, velui::CanvasJson body) override;
    QCoro::Task<velui::CanvasApiRawResponse> sendRaw(QString method, QString path,
                                                     velui::CanvasRawOptions options = {}) override;
    QString authCredential() const override;
    bool hasAuth() const override;
    QCoro::Task<> ensureCanvasApiAuth() override;
    QCoro::Task<std::optional<velui::CanvasJson>> attachFinalPhotoToClient(QString clientKey,
                                                                           std::optional<QString> hostStudioId,
                                                                           QByteArray jpegBytes) override;
    QCoro::Task<velui::CanvasJson> submitStrokeTuningPreset(velui::CanvasJson tuning) override;
    std::shared_ptr<ClientHttp> httpClient() const override;

    bool isStudioOwner() const { return m_isStudioOwner; }

private:
    QUrl indirizzo(const QString& path, const velui::CanvasQuery& query) const;
    QCoro::Task<velui::CanvasJson> chiamataJson(QByteArray method, QString path, velui::CanvasQuery query,
                                                std::optional<velui::CanvasJson> body);

    std::shared_ptr<ApiClient> m_client;
    bool m_isStudioOwner;
    TokenDiSessione m_token;
    std::shared_ptr<ClientHttp> m_http;
};

} // namespace vl::design
