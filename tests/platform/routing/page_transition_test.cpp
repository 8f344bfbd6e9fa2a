#include "platform/routing/page_transition.h"
#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/ui/motion.h"

#include "tests/support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace page_transition_test {

using namespace velplat;

namespace {

struct OffsetCase {
    double value;
    bool linear;
    bool flipped;
    SlideOffsets expected;
};

TEST(RoutingPageTransition, PagesStandWhereTheValueAndTheSideSay)
{
    const OffsetCase cases[] = {
        {0.0, false, false, {1.0, 0.0}},
        {1.0, false, false, {0.0, -1.0 / 3}},
        {0.0, true, false, {1.0, 0.0}},
        {0.5, true, false, {0.5, -1.0 / 6}},
        {0.5, true, true, {-0.5, 1.0 / 6}},
        {1.0, true, true, {0.0, 1.0 / 3}},
        {0.25, true, false, {0.75, -0.25 / 3}},
        // Out of range values stay at the ends.
        {1.5, true, false, {0.0, -1.0 / 3}},
        {-0.5, false, false, {1.0, 0.0}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " linear " << c.linear << " flipped " << c.flipped);
        const SlideOffsets at = PageTransition::offsets(c.value, c.linear, c.flipped);
        EXPECT_NEAR(at.upper, c.expected.upper, 1e-6);
        EXPECT_NEAR(at.under, c.expected.under, 1e-6);
    }
}

TEST(RoutingPageTransition, TheCurveStartsFastAndEasesIntoPlace)
{
    EXPECT_NEAR(PageTransition::curve(0), 0.0, 1e-6);
    EXPECT_NEAR(PageTransition::curve(1), 1.0, 1e-6);
    double previous = 0;
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        const double y = PageTransition::curve(t);
        EXPECT_GT(y, previous) << t;
        EXPECT_GE(y, t) << "ahead of linear at " << t;
        previous = y;
    }
    // Without the finger the page is further in than the linear slide at the same value.
    EXPECT_LT(PageTransition::offsets(0.5, false, false).upper, PageTransition::offsets(0.5, true, false).upper);
}

QWidget* colouredPage(const QString& name, Qt::GlobalColor colour)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colour);
    page->setPalette(palette);
    return page;
}

class RoutingTransitions : public testing::Test {
protected:
    RoutingTransitions()
    {
        router = std::make_unique<Router>(RouteTable({
            Route{.path = "/a", .builder = [](const RouteState&) { return colouredPage("page:a", Qt::red); }},
            Route{.path = "/b", .builder = [](const RouteState&) { return colouredPage("page:b", Qt::blue); }},
        }));
        router->go(QStringLiteral("/a"));
        view = std::make_unique<RouterView>(router.get());
        view->resize(400, 300);
        view->show();
    }

    ~RoutingTransitions() override { Motion::setReducedMotion(false); }

    bool settled() const
    {
        return veltest::waitUntil([this] { return !view->transitionRunning() && !view->userGestureInProgress(); });
    }

    // The page is on top, shown, and takes the pointer at the view's centre.
    void expectShownAndInteractive(const QString& name) const
    {
        QWidget* page = view->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), name);
        EXPECT_TRUE(page->isVisible());
        QWidget* hit = view->childAt(view->rect().center());
        EXPECT_TRUE(hit == page || page->isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "nothing");
    }

    QRgb colourAt(double fractionX) const
    {
        const QImage image = view->grab().toImage();
        return image.pixel(int(fractionX * image.width()), image.height() / 2);
    }

    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
};

TEST_F(RoutingTransitions, PushThenPopSlideAndLeaveTheRightPageShown)
{
    router->push(QStringLiteral("/b"));
    EXPECT_TRUE(view->transitionRunning()) << "a push slides";
    ASSERT_TRUE(settled());
    expectShownAndInteractive(QStringLiteral("page:b"));

    router->pop();
    EXPECT_TRUE(view->transitionRunning()) << "a pop slides";
    ASSERT_TRUE(settled());
    expectShownAndInteractive(QStringLiteral("page:a"));
    EXPECT_EQ(view->findChild<PageTransition*>(), nullptr);
}

TEST_F(RoutingTransitions, ReducedMotionShowsTheResultAtOnce)
{
    Motion::setReducedMotion(true);
    router->push(QStringLiteral("/b"));
    EXPECT_FALSE(view->transitionRunning());
    expectShownAndInteractive(QStringLiteral("page:b"));

    ASSERT_TRUE(view->startBackGesture(1.0, false));
    view->updateBackGesture(0.2);
    view->commitBackGesture();
    EXPECT_FALSE(view->transitionRunning());
    EXPECT_FALSE(view->userGestureInProgress());
    expectShownAndInteractive(QStringLiteral("page:a"));
}

TEST_F(RoutingTransitions, ANewNavigationDuringASlideShowsItsResult)
{
    router->push(QStringLiteral("/b"));
    ASSERT_TRUE(view->transitionRunning());
    router->go(QStringLiteral("/a"));
    ASSERT_TRUE(settled());
    expectShownAndInteractive(QStringLiteral("page:a"));
}

struct GestureCase {
    const char* name;
    bool mirrored;
    double progress;
    bool commit;
    QStringList stackAfter;
    const char* shownAfter;
};

TEST_F(RoutingTransitions, TheBackGestureFollowsTheFingerThenPopsOrSlidesBack)
{
    const GestureCase cases[] = {
        {"commit", false, 0.4, true, {"/a"}, "page:a"},
        {"cancel", false, 0.7, false, {"/a", "/b"}, "page:b"},
        {"mirrored commit", true, 0.3, true, {"/a"}, "page:a"},
        {"mirrored cancel", true, 0.6, false, {"/a", "/b"}, "page:b"},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set the stack up without waiting for slides.
        Motion::setReducedMotion(true);
        router->go(QStringLiteral("/a"));
        router->push(QStringLiteral("/b"));
        Motion::setReducedMotion(false);

        ASSERT_TRUE(view->popGestureEnabled());
        ASSERT_TRUE(view->startBackGesture(1.0, c.mirrored));
        EXPECT_TRUE(view->userGestureInProgress());
        EXPECT_FALSE(view->popGestureEnabled()) << "one gesture at a time";
        EXPECT_FALSE(view->startBackGesture(1.0, c.mirrored));

        // Half of the pushed page has gone: toward the right, or toward the left when mirrored.
        view->updateBackGesture(0.5);
        const double blueSide = c.mirrored ? 0.25 : 0.75;
        EXPECT_EQ(colourAt(blueSide), QColor(Qt::blue).rgb());
        EXPECT_EQ(colourAt(1.0 - blueSide), QColor(Qt::red).rgb());

        view->updateBackGesture(c.progress);
        if (c.commit)
            view->commitBackGesture();
        else
            view->cancelBackGesture();
        EXPECT_EQ(router->stack(), c.stackAfter);
        ASSERT_TRUE(settled());
        expectShownAndInteractive(QString::fromUtf8(c.shownAfter));
        EXPECT_EQ(router->stack(), c.stackAfter);
    }
}

TEST_F(RoutingTransitions, ABackGestureNeedsAPageToPop)
{
    EXPECT_FALSE(view->popGestureEnabled());
    EXPECT_FALSE(view->startBackGesture(1.0, false));
    EXPECT_FALSE(view->userGestureInProgress());
    router->push(QStringLiteral("/b"));
    EXPECT_FALSE(view->startBackGesture(1.0, false)) << "not while the push slides";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(view->startBackGesture(1.0, false));
}

TEST_F(RoutingTransitions, ANavigationDuringTheGestureEndsItUntilItsOwnerStops)
{
    router->push(QStringLiteral("/b"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(view->startBackGesture(1.0, false));
    view->updateBackGesture(0.3);

    router->go(QStringLiteral("/b"));
    EXPECT_FALSE(view->transitionRunning());
    expectShownAndInteractive(QStringLiteral("page:b"));
    view->commitBackGesture();
    EXPECT_EQ(router->stack(), QStringList{QStringLiteral("/b")}) << "the ended gesture pops nothing";

    EXPECT_TRUE(view->userGestureInProgress());
    view->userGestureStopped();
    EXPECT_FALSE(view->userGestureInProgress());
}

} // namespace

} // namespace page_transition_test
