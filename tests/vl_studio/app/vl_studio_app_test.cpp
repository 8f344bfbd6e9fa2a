#include "vl_studio/app/vl_studio_app.h"

#include "vl_studio/core/services/segnale_tocco.h"

#include "platform/async/delay.h"
#include "platform/routing/router_view.h"
#include "platform/state/provider_container.h"
#include "tests/support/test_support.h"

#include <QStackedLayout>

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>

namespace vl_studio_app_test {

namespace {

using namespace std::chrono_literals;

struct RootFixture {
    velplat::ProviderContainer container;
    vl::SegnaleTocco signal;
    bool sessionDone = false;
    bool signedIn = true;
    int updateStarts = 0;
    int updateRefreshes = 0;

    vl::DipendenzeRadice deps()
    {
        vl::DipendenzeRadice d;
        d.container = &container;
        d.accessoFatto = [this] { return signedIn; };
        d.segnaleTocco = &signal;
        d.avviaControlliAggiornamento = [this] { ++updateStarts; };
        d.aggiornaStatoAggiornamento = [this] { ++updateRefreshes; };
        d.primoControllo = 10ms;
        return d;
    }
};

QWidget* shown(vl::VlStudioApp& app)
{
    return static_cast<QStackedLayout*>(app.layout())->currentWidget();
}

TEST(VlStudioAppTest, WaitingScreenUntilTheSessionStartUpEnds)
{
    RootFixture f;
    vl::DipendenzeRadice d = f.deps();
    d.inizioSessione = [&f]() -> QCoro::Task<> {
        while (!f.sessionDone)
            co_await velplat::delay(5ms);
    };
    vl::VlStudioApp app(d);
    app.resize(1000, 700);
    app.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.pronto());
    ASSERT_NE(shown(app), nullptr);
    EXPECT_EQ(shown(app)->objectName(), QStringLiteral("vl_attesa_avvio"));
    EXPECT_EQ(app.router(), nullptr) << "no router before the session start-up ends";

    f.sessionDone = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return app.pronto(); }));
    EXPECT_NE(shown(app)->findChild<velplat::RouterView*>(), nullptr);
    EXPECT_EQ(app.findChild<QWidget*>(QStringLiteral("vl_attesa_avvio")), nullptr);
}

TEST(VlStudioAppTest, AHangingOrFailingSessionStartUpStillShowsTheInterface)
{
    for (const bool fails : {false, true}) {
        RootFixture f;
        vl::DipendenzeRadice d = f.deps();
        d.limiteSessione = 30ms;
        // The hanging start-up ends when the test lets it go, so it does not outlive the test.
        auto hanging = std::make_shared<bool>(true);
        auto ended = std::make_shared<bool>(fails);
        d.inizioSessione = [fails, hanging, ended]() -> QCoro::Task<> {
            if (fails)
                throw std::runtime_error("no network");
            while (*hanging)
                co_await velplat::delay(std::chrono::milliseconds(10));
            *ended = true;
        };
        vl::VlStudioApp app(d);
        EXPECT_TRUE(veltest::waitUntil([&] { return app.pronto(); })) << "fails=" << fails;
        *hanging = false;
        EXPECT_TRUE(veltest::waitUntil([&] { return *ended; }));
    }
}

TEST(VlStudioAppTest, ATapThatOpenedTheAppIsRoutedOnceReady)
{
    RootFixture f;
    f.signal.setValue(QStringLiteral("magazzino:sotto_soglia"));
    vl::DipendenzeRadice d = f.deps();
    d.inizioSessione = []() -> QCoro::Task<> { co_await velplat::delay(20ms); };
    vl::VlStudioApp app(d);
    app.resize(1000, 700);
    app.show();
    EXPECT_FALSE(f.signal.value()) << "the tap is taken at once";
    ASSERT_TRUE(veltest::waitUntil([&] { return app.router() && app.router()->currentLocation() == QStringLiteral("/inventory"); }));
}

TEST(VlStudioAppTest, SignOutForgetsAndSignInRoutesTheWaitingTap)
{
    RootFixture f;
    f.signedIn = false;
    vl::VlStudioApp app(f.deps());
    app.resize(1000, 700);
    app.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return app.pronto(); }));
    f.signal.setValue(QStringLiteral("calendar:today"));
    f.signal.setValue(QStringLiteral("gdpr:registro"));
    QCoreApplication::processEvents();
    EXPECT_EQ(app.router()->currentLocation(), QStringLiteral("/"));

    f.signedIn = true;
    app.sessioneCambiata(false, true);
    ASSERT_TRUE(veltest::waitUntil([&] { return app.router()->currentLocation() == QStringLiteral("/consent?sezione=registry"); }));

    f.signedIn = false;
    f.signal.setValue(QStringLiteral("calendar:today"));
    app.sessioneCambiata(true, false);
    f.signedIn = true;
    app.sessioneCambiata(false, true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.router()->currentLocation(), QStringLiteral("/consent?sezione=registry"));
}

TEST(VlStudioAppTest, UpdateChecksStartOnceAfterTheFirstFrame)
{
    RootFixture f;
    vl::VlStudioApp app(f.deps());
    app.resize(1000, 700);
    app.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return f.updateRefreshes == 1; }));
    EXPECT_EQ(f.updateStarts, 1);
    app.router()->go(QStringLiteral("/calendar"));
    app.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.updateStarts, 1);
}

} // namespace

} // namespace vl_studio_app_test
