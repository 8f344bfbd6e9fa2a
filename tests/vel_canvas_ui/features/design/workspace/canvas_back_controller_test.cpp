#include "vel_canvas_ui/features/design/workspace/canvas_back_controller.h"
#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"

#include "platform/async/zone_handler.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace canvas_back_controller_test {

namespace {

class CanvasBackControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        workspace = new QWidget(window.get());
        workspace->setGeometry(window->rect());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        host = velplat::OverlayHost::install(window.get());
    }

    void TearDown() override
    {
        window.reset();
        velplat::Motion::setReducedMotion(false);
    }

    // A layer over the canvas, as a canvas dialog opens one.
    void openLayer()
    {
        std::function<QWidget*(velplat::ModalController<int>&)> build = [](velplat::ModalController<int>&) {
            return new QWidget;
        };
        velplat::start(host->showModal<int>(build));
    }

    int openLayers() const
    {
        int open = 0;
        for (auto* layer : window->findChildren<velplat::ModalLayer*>())
            open += layer->isClosing() ? 0 : 1;
        return open;
    }

    std::unique_ptr<QWidget> window;
    QWidget* workspace = nullptr;
    velplat::OverlayHost* host = nullptr;
};

struct BackCase {
    const char* name;
    int retained;
    bool layer;
    int overlays;
    bool handlerBound;
    bool handlerAnswer;
    // What back does.
    bool handled;
    int layersLeft;
    int overlaysLeft;
    bool handlerCalled;
};

TEST_F(CanvasBackControllerTest, BackResolvesRetainedRoutesThenLayersThenOverlaysThenTheWorkspace)
{
    const BackCase cases[] = {
        {"retained, a layer open: closes it", 1, true, 1, true, true, true, 0, 1, false},
        {"retained, nothing to pop: still handled", 1, false, 1, true, false, true, 0, 1, false},
        {"a layer open: closes it before overlays", 0, true, 2, true, true, true, 0, 2, false},
        {"overlays: the last one closes", 0, false, 2, true, true, true, 0, 1, false},
        {"workspace handler answers yes", 0, false, 0, true, true, true, 0, 0, true},
        {"workspace handler answers no", 0, false, 0, true, false, false, 0, 0, true},
        {"nothing bound", 0, false, 0, false, false, false, 0, 0, false},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        velui::CanvasBackController controller;
        bool handlerCalled = false;
        auto handler = std::make_shared<const std::function<bool()>>([&handlerCalled, &c]() {
            handlerCalled = true;
            return c.handlerAnswer;
        });
        if (c.handlerBound)
            controller.bind(handler, workspace);
        else
            controller.bind(nullptr, workspace);
        for (int i = 0; i < c.retained; ++i)
            controller.retainCanvasRoute();
        if (c.layer)
            openLayer();
        std::vector<int> closed;
        std::vector<std::function<void()>> removers;
        for (int i = 0; i < c.overlays; ++i)
            removers.push_back(controller.registerOverlay([&closed, i]() { closed.push_back(i); }));

        EXPECT_EQ(controller.handleBack(), c.handled);
        ASSERT_TRUE(veltest::waitUntil([&] { return openLayers() == c.layersLeft; }));
        EXPECT_EQ(controller.overlayCount(), c.overlaysLeft);
        if (c.overlays > c.overlaysLeft) {
            ASSERT_EQ(closed.size(), 1u);
            EXPECT_EQ(closed.front(), c.overlays - 1);
        } else {
            EXPECT_TRUE(closed.empty());
        }
        EXPECT_EQ(handlerCalled, c.handlerCalled);
        // Layers left open would spill into the next case.
        for (auto* layer : window->findChildren<velplat::ModalLayer*>())
            layer->requestClose();
        ASSERT_TRUE(veltest::waitUntil([&] { return openLayers() == 0; }));
    }
}

TEST_F(CanvasBackControllerTest, ARemoverTakesOutItsOwnEntryWhereverItLies)
{
    velui::CanvasBackController controller;
    std::string closed;
    auto removeA = controller.registerOverlay([&closed]() { closed += "A"; });
    controller.registerOverlay([&closed]() { closed += "B"; });
    removeA();
    removeA();
    EXPECT_EQ(controller.overlayCount(), 1);
    EXPECT_TRUE(controller.handleBack());
    EXPECT_EQ(closed, "B");
    EXPECT_FALSE(controller.handleBack());
    EXPECT_EQ(closed, "B");
}

TEST_F(CanvasBackControllerTest, AReleaseFromAnEarlierBindingIsIgnored)
{
    velui::CanvasBackController controller;
    auto handler = std::make_shared<const std::function<bool()>>([] { return false; });
    auto other = std::make_shared<const std::function<bool()>>([] { return false; });
    controller.bind(handler, workspace);
    const int stale = controller.retainCanvasRoute();
    controller.retainCanvasRoute();
    EXPECT_EQ(controller.retainedCount(), 2);

    controller.unbind(other); // not the bound handler: nothing changes
    EXPECT_EQ(controller.retainedCount(), 2);
    EXPECT_NE(controller.canvasNavigator(), nullptr);

    controller.unbind(handler);
    EXPECT_EQ(controller.retainedCount(), 0);
    EXPECT_EQ(controller.canvasNavigator(), nullptr);
    controller.bind(handler, workspace);
    const int current = controller.retainCanvasRoute();
    EXPECT_NE(current, stale);
    controller.releaseCanvasRoute(stale);
    EXPECT_EQ(controller.retainedCount(), 1);
    controller.releaseCanvasRoute(current);
    controller.releaseCanvasRoute(current);
    EXPECT_EQ(controller.retainedCount(), 0);
}

TEST_F(CanvasBackControllerTest, EscapeYieldsToTypingAndOtherwiseExitsWhenNothingIsLeft)
{
    velui::CanvasBackController controller;
    int exits = 0;
    controller.setExitLookup([&exits]() { return std::function<void()>([&exits]() { ++exits; }); });
    auto handler = std::make_shared<const std::function<bool()>>([] { return false; });
    controller.bind(handler, workspace);
    bool closed = false;
    controller.registerOverlay([&closed]() { closed = true; });

    auto* field = new QLineEdit(workspace);
    field->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    ASSERT_TRUE(veltest::waitUntil([&] { return field->hasFocus(); }));
    EXPECT_FALSE(controller.handleEscape());
    EXPECT_FALSE(closed);

    field->setReadOnly(true);
    EXPECT_TRUE(controller.handleEscape());
    EXPECT_TRUE(closed);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(controller.handleEscape());
    EXPECT_EQ(exits, 1);
}

TEST_F(CanvasBackControllerTest, TheProviderGivesOneControllerPerContainer)
{
    velplat::ProviderContainer container;
    velplat::ProviderContainer other;
    auto first = container.read(velui::canvasBackControllerProvider);
    EXPECT_EQ(container.read(velui::canvasBackControllerProvider), first);
    EXPECT_NE(other.read(velui::canvasBackControllerProvider), first);
}

} // namespace

} // namespace canvas_back_controller_test
