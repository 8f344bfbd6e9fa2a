#include "vl_studio/responsive/shell/app_shell.h"

#include "tests/vl_studio/core/auth/sessione_data.h"
#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/pannello_chiamata_entrata.h"
#include "vl_studio/features/conversations/calls/squillo_chiamate_wa.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "platform/routing/router.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"

#include <gtest/gtest.h>

namespace squillo_nel_guscio_test {

namespace {

using namespace banco_chiamate;

// The shell of a signed-in session, over the fake call service.
struct Guscio {
    explicit Guscio(vl::AuthRole ruolo)
    {
        velplat::Motion::setReducedMotion(true);
        vl::DevicePreferences::setInstance(prefs.get());
        vl::AuthState stato;
        stato.isAuthenticated = true;
        stato.role = ruolo;
        stato.studioId = QStringLiteral("studio-nord");
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::authProvider.overrideWith([stato] { return std::make_unique<veltest::SessioneData>(stato); }),
            vl::apiClientProvider.overrideWithValue(banco.server.client()),
            vl::wsServiceProvider.overrideWithValue(banco.servizio),
            motoreAudioChiamataProvider.overrideWithValue(
                FabbricaMotoreAudio([] { return std::make_shared<MotoreFinto>(); })),
            tempiChiamateProvider.overrideWithValue(Banco::tempiBrevi())});
        velplat::OverlayHost::install(&window);
        shell = new vl::AppShell(*container, &router, pages, &window);
        window.resize(1200, 700);
        shell->resize(window.size());
        window.show();
    }
    ~Guscio()
    {
        delete shell;
        delete pages;
        vl::DevicePreferences::setInstance(nullptr);
        velplat::Motion::setReducedMotion(false);
    }

    Banco banco;
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> container;
    velplat::Router router{velplat::RouteTable{}};
    QWidget window;
    QWidget* pages = new QWidget;
    vl::AppShell* shell = nullptr;
};

TEST(SquilloNelGuscio, AStudioSessionHearsIncomingCallsOnEveryPage)
{
    Guscio g(vl::AuthRole::admin);
    ASSERT_NE(g.shell->squillo(), nullptr);
    EXPECT_TRUE(g.shell->squillo()->attivo());
    g.banco.emetti("wa_call:incoming", {{"call_id", "c1"}, {"wa_user_id", "393331112233"}});
    auto* pannello = veltest::waitForWidget<PannelloChiamataEntrata>(
        &g.window, QStringLiteral("chiamata_entrata"), [](const PannelloChiamataEntrata& p) { return p.isVisible(); });
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->chiamata().callId(), QStringLiteral("c1"));
}

TEST(SquilloNelGuscio, AnArtistsPortalDoesNotRing)
{
    Guscio g(vl::AuthRole::artist);
    EXPECT_FALSE(g.shell->squillo()->attivo());
    EXPECT_FALSE(g.shell->squillo()->inAscolto());
}

} // namespace
} // namespace squillo_nel_guscio_test
