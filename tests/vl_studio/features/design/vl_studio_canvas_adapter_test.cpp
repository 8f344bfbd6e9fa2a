#include "vl_studio/features/design/vl_studio_canvas_adapter.h"

#include "vel_canvas_ui/api/canvas_api_errors.h"
#include "vel_canvas_ui/api/canvas_authenticated_bytes.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_url_policy.h"
#include "platform/http/http_failure.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace vl_studio_canvas_adapter_test {

namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<vl::ApiClient> clientSu(const QString& base, const QString& token = QStringLiteral("tok-canvas"))
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = base;
    auto client = std::make_shared<vl::ApiClient>(config);
    if (!token.isEmpty())
        client->setSession(token, QStringLiteral("studio-1"), QStringLiteral("admin"));
    return client;
}

std::shared_ptr<vl::design::VlStudioCanvasAdapter> adattatore(std::shared_ptr<vl::ApiClient> client, bool owner = true,
                                                       QString token = QStringLiteral("tok-canvas"))
{
    return std::make_shared<vl::design::VlStudioCanvasAdapter>(std::move(client), owner, [token] { return token; });
}

// A local port nothing listens on.
int portaChiusa()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

TEST(CanvasApiBase, StudioBasesMapToTheCanvasServer)
{
    const QString builtIn = vl::builtInApiBaseUrl();
    const struct {
        QString base;
        QString mapped;
    } casi[] = {
        {QStringLiteral("https://api.example.com"), QStringLiteral("https://api.example.com")},
        {QStringLiteral("  https://api.example.com///  "), QStringLiteral("https://api.example.com")},
        {QStringLiteral("https://example.com/api"), builtIn},
        {QStringLiteral("https://example.com/api/"), builtIn},
        {QStringLiteral("not a url"), QStringLiteral("not a url")},
        {QStringLiteral("  "), QString()},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.base.toStdString());
        EXPECT_EQ(vl::design::canvasApiBaseFromVelApiBase(caso.base), caso.mapped);
    }
    const auto adapter = adattatore(clientSu(QStringLiteral("https://api.example.com")));
    EXPECT_EQ(adapter->apiBase(), QStringLiteral("https://api.example.com/canvas/v1"));
    EXPECT_EQ(adapter->resolve(QStringLiteral("/jobs/7")), QStringLiteral("https://api.example.com/canvas/v1/jobs/7"));
    EXPECT_EQ(adapter->resolve(QStringLiteral("https://cdn.example.org/a.png")),
              QStringLiteral("https://cdn.example.org/a.png"));
    EXPECT_EQ(adapter->resolve(QStringLiteral("http://x/y")), QStringLiteral("http://x/y"));
    EXPECT_EQ(vl::design::VlStudioCanvasAdapter::tempoPerByte(32768), std::chrono::seconds(61));
}

TEST(CanvasAdapterCalls, JsonCallsDecodeObjectsAndFailOnStatus)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/canvas/v1/tool-settings")
            return veltest::answer(200, R"({"brush":"ink"})");
        if (request.path == "/canvas/v1/empty")
            return veltest::answer(200, "");
        if (request.path == "/canvas/v1/list")
            return veltest::answer(200, "[1,2]");
        return veltest::answer(409, R"({"error":"busy"})");
    });
    const auto adapter = adattatore(clientSu(server.origin()));
    EXPECT_EQ(veltest::waitOrThrow(adapter->get(QStringLiteral("/tool-settings"),
                                                {{QStringLiteral("lang"), QStringLiteral("it & en")}})),
              Json::parse(R"({"brush":"ink"})"));
    EXPECT_EQ(veltest::waitOrThrow(adapter->get(QStringLiteral("/empty"))), Json::object());
    EXPECT_THROW(veltest::waitOrThrow(adapter->get(QStringLiteral("/list"))), velui::CanvasApiStateError);
    try {
        veltest::waitOrThrow(adapter->post(QStringLiteral("/jobs"), Json{{"kind", "upscale"}}));
        ADD_FAILURE() << "no failure";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.status(), 409);
        EXPECT_EQ(failure.errorCode(), QStringLiteral("busy"));
    }
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].query, "lang=it & en");
    EXPECT_EQ(seen[3].method, "POST");
    EXPECT_EQ(seen[3].body, R"({"kind":"upscale"})");
    EXPECT_EQ(seen[3].header("Content-Type"), "application/json");
}

TEST(CanvasAdapterCalls, RawCallsReturnEveryOutcomeWithoutThrowing)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/canvas/v1/blob")
            return veltest::answer(200, "RAWBYTES");
        if (request.path == "/canvas/v1/upload")
            return veltest::answer(201, R"({"ok":true})");
        return veltest::answer(404, R"({"error":"not_found"})");
    });
    const auto adapter = adattatore(clientSu(server.origin()));

    const velui::CanvasApiRawResponse missing =
        veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("GET"), QStringLiteral("/jobs/x")));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json, Json::parse(R"({"error":"not_found"})"));
    EXPECT_FALSE(missing.bytes.has_value());

    velui::CanvasRawOptions bytes;
    bytes.wantBytes = true;
    const auto blob = veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("GET"), QStringLiteral("/blob"), bytes));
    EXPECT_EQ(blob.status, 200);
    EXPECT_EQ(blob.bytes, QByteArray("RAWBYTES"));
    EXPECT_EQ(blob.json, Json::object());

    velui::CanvasRawOptions upload;
    upload.bytesBody = QByteArray("\x01\x02\x03", 3);
    upload.jsonBody = Json{{"ignored", true}};
    const auto sent = veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("put"), QStringLiteral("/upload"), upload));
    EXPECT_EQ(sent.status, 201);
    EXPECT_EQ(sent.json, Json::parse(R"({"ok":true})"));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].method, "PUT");
    EXPECT_EQ(seen[2].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(seen[2].body, std::string("\x01\x02\x03", 3));

    // No answer at all (nothing listens on the canvas server's port): status 0.
    const auto nessuno = adattatore(clientSu(QStringLiteral("http://127.0.0.1:%1").arg(portaChiusa())));
    const auto vuota = veltest::waitOrThrow(nessuno->sendRaw(QStringLiteral("GET"), QStringLiteral("/jobs/x")));
    EXPECT_EQ(vuota.status, 0);
    EXPECT_EQ(vuota.json, Json::object());
    EXPECT_FALSE(vuota.bytes.has_value());
}

TEST(CanvasAdapterCredential, GoesToTheCanvasOriginOnlyAndFollowsTheSession)
{
    veltest::FakeBackEnd canvas([](const veltest::SeenRequest& request, int) {
        return veltest::answer(200, request.path.ends_with(".png") ? "IMG" : "{}");
    });
    veltest::FakeBackEnd altro([](const veltest::SeenRequest&, int) { return veltest::answer(200, "IMG"); });
    QString token = QStringLiteral("tok-canvas");
    const auto adapter = std::make_shared<vl::design::VlStudioCanvasAdapter>(clientSu(canvas.origin()), true,
                                                                     [&token] { return token; });
    veltest::waitOrThrow(adapter->get(QStringLiteral("/identity")));
    veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("GET"), canvas.origin() + QStringLiteral("/canvas/v1/a")));
    veltest::waitOrThrow(velui::downloadCanvasAuthenticatedBytes(adapter->httpClient(),
                                                                 canvas.origin() + QStringLiteral("/thumb.png")));
    token = QStringLiteral("tok-refreshed");
    veltest::waitOrThrow(adapter->get(QStringLiteral("/identity")));
    token.clear();
    veltest::waitOrThrow(adapter->get(QStringLiteral("/identity")));

    veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("GET"), altro.origin() + QStringLiteral("/x")));
    veltest::waitOrThrow(velui::downloadCanvasAuthenticatedBytes(adapter->httpClient(),
                                                                 altro.origin() + QStringLiteral("/media.png")));

    const auto seen = canvas.seen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].header("X-Dash-Token"), "tok-canvas");
    EXPECT_EQ(seen[0].path, "/canvas/v1/identity");
    EXPECT_EQ(seen[1].header("X-Dash-Token"), "tok-canvas");
    EXPECT_EQ(seen[2].header("X-Dash-Token"), "tok-canvas");
    EXPECT_EQ(seen[3].header("X-Dash-Token"), "tok-refreshed");
    EXPECT_FALSE(seen[4].hasHeader("X-Dash-Token"));
    const auto fuori = altro.seen();
    ASSERT_EQ(fuori.size(), 2u);
    for (const auto& request : fuori)
        EXPECT_FALSE(request.hasHeader("X-Dash-Token"));
}

TEST(CanvasAdapterAuth, SessionStateDecidesAuthAndTheStrokePreset)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"ok":true})"); });
    const auto conSessione = adattatore(clientSu(server.origin()));
    EXPECT_TRUE(conSessione->hasAuth());
    EXPECT_EQ(conSessione->authCredential(), QStringLiteral("tok-canvas"));
    EXPECT_NO_THROW(veltest::waitOrThrow(conSessione->ensureCanvasApiAuth()));
    EXPECT_EQ(veltest::waitOrThrow(conSessione->submitStrokeTuningPreset(Json{{"pressure", 0.5}})),
              Json::parse(R"({"ok":true})"));

    const auto senza = adattatore(clientSu(server.origin(), QString()), true, QString());
    EXPECT_FALSE(senza->hasAuth());
    try {
        veltest::waitOrThrow(senza->submitStrokeTuningPreset(Json::object()));
        ADD_FAILURE() << "no failure";
    } catch (const velui::CanvasApiStateError& error) {
        EXPECT_STREQ(error.what(), "vl_studio_not_authenticated");
    }
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/canvas/v1/dev/stroke-preset");
    EXPECT_EQ(seen[0].body, R"({"pressure":0.5})");
}

} // namespace

} // namespace vl_studio_canvas_adapter_test
