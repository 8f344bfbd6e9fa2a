#include "vl_studio/features/design/vl_studio_canvas_adapter.h"
#include "vl_studio/features/design/vl_studio_canvas_adapter_provider.h"

#include "vel_canvas_ui/api/canvas_api_provider.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "platform/state/provider_container.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vl_studio_canvas_adapter_studio_test {

namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<vl::ApiClient> clientDelBanco(const veltest::FakeBackEnd& server, bool conSessione = true)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    auto client = std::make_shared<vl::ApiClient>(config);
    if (conSessione)
        client->setSession(QStringLiteral("tok-studio"), QStringLiteral("studio-1"), QStringLiteral("admin"));
    return client;
}

std::shared_ptr<vl::design::VlStudioCanvasAdapter> adattatoreDelBanco(std::shared_ptr<vl::ApiClient> client, bool owner)
{
    return std::make_shared<vl::design::VlStudioCanvasAdapter>(std::move(client), owner,
                                                       [] { return QStringLiteral("tok-studio"); });
}

std::optional<Json> allega(vl::design::VlStudioCanvasAdapter& adapter, const QString& key, std::optional<QString> host)
{
    return veltest::waitOrThrow(adapter.attachFinalPhotoToClient(key, std::move(host), QByteArray("JPEG!")));
}

TEST(CanvasFinalPhoto, PathFollowsOwnerHostOrArtistAndBlankKeysSendNothing)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"ok":true})"); });
    const auto titolare = adattatoreDelBanco(clientDelBanco(server), true);
    const auto artista = adattatoreDelBanco(clientDelBanco(server), false);

    EXPECT_FALSE(allega(*titolare, QStringLiteral("   "), std::nullopt).has_value());
    EXPECT_FALSE(allega(*adattatoreDelBanco(clientDelBanco(server, false), true), QStringLiteral("39"), std::nullopt)
                     .has_value());
    EXPECT_TRUE(server.seen().empty());

    const struct {
        vl::design::VlStudioCanvasAdapter* adapter;
        const char* key;
        std::optional<QString> host;
        const char* path;
    } casi[] = {
        {titolare.get(), " 39333 ", std::nullopt, "/dash/bookings/39333/completion-photo"},
        {titolare.get(), "39333", QStringLiteral("  "), "/dash/bookings/39333/completion-photo"},
        {titolare.get(), "39333", QStringLiteral(" host-9 "), "/dash/affiliations/host/host-9/bookings/39333/completion-photo"},
        {artista.get(), "39333", std::nullopt, "/dash/artist/bookings/39333/completion-photo"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(allega(*caso.adapter, QString::fromLatin1(caso.key), caso.host), Json::parse(R"({"ok":true})"));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), std::size(casi));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(casi[i].path);
        EXPECT_EQ(seen[i].method, "POST");
        EXPECT_EQ(seen[i].path, casi[i].path);
        EXPECT_EQ(Json::parse(seen[i].body),
                  Json::parse(R"({"image_base64":"SlBFRyE=","mime_type":"image/jpeg","origine":"design"})"));
        EXPECT_EQ(seen[i].header("X-Dash-Token"), "tok-studio");
    }
}

class CanvasAdapterDemoTest : public testing::Test {
protected:
    void TearDown() override { vl::ModalitaProva::spegni(); }
};

TEST_F(CanvasAdapterDemoTest, TheEditorSeesTheDemoIdentityAndNothingLeaves)
{
    veltest::FakeBackEnd server;
    const auto adapter = adattatoreDelBanco(clientDelBanco(server, false), false);
    vl::ModalitaProva::accendi();
    QSignalSpy porte(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta);

    const Json identita = veltest::waitOrThrow(adapter->get(QStringLiteral("/identity")));
    EXPECT_EQ(identita.value("principal", ""), "usr:studio-di-prova");
    EXPECT_EQ(identita.value("studio_id", ""), "studio-di-prova");
    EXPECT_EQ(adapter->authCredential(), QStringLiteral("prova"));

    EXPECT_THROW(veltest::waitOrThrow(adapter->post(QStringLiteral("/tools/x"), Json::object())), vl::HttpFailure);
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() == 1; }));
    EXPECT_EQ(porte.at(0).at(0).value<vl::PortaProva>(), vl::PortaProva::ai);

    try {
        veltest::waitOrThrow(adapter->get(QStringLiteral("/tool-settings")));
        ADD_FAILURE() << "the request went through";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.message(), vl::kProvaSoloNelTuoStudio);
    }
    const auto raw = veltest::waitOrThrow(adapter->sendRaw(QStringLiteral("POST"), QStringLiteral("/telemetry/tombstone")));
    EXPECT_EQ(raw.status, 0);
    EXPECT_TRUE(server.seen().empty());
}

TEST(CanvasAdapterProvider, TheEditorsApiIsTheAdapterOfTheCurrentStudioClient)
{
    veltest::FakeBackEnd primo;
    veltest::FakeBackEnd secondo;
    auto client = clientDelBanco(primo);
    velplat::ProviderContainer container(
        {vl::apiClientProvider.overrideWith([&client](velplat::Ref&) { return client; }), vl::design::canvasApiOverride()});

    const std::shared_ptr<velui::CanvasApi> api = container.read(velui::canvasApiProvider);
    ASSERT_TRUE(api);
    EXPECT_EQ(api.get(), container.read(vl::design::vlStudioCanvasAdapterProvider).get());
    EXPECT_EQ(api->apiBase(), primo.origin() + QStringLiteral("/canvas/v1"));
    EXPECT_FALSE(container.read(vl::design::vlStudioCanvasAdapterProvider)->isStudioOwner());

    client = clientDelBanco(secondo);
    container.invalidate(vl::apiClientProvider);
    const std::shared_ptr<velui::CanvasApi> nuovo = container.read(velui::canvasApiProvider);
    EXPECT_NE(nuovo.get(), api.get());
    EXPECT_NE(nuovo->httpClient().get(), api->httpClient().get());
    EXPECT_EQ(nuovo->apiBase(), secondo.origin() + QStringLiteral("/canvas/v1"));
}

} // namespace

} // namespace vl_studio_canvas_adapter_studio_test
