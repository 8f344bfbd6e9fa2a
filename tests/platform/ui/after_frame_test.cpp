#include "platform/ui/after_frame.h"
#include "tests/support/test_support.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace after_frame_test {

namespace {

// Counts its own paints, so a test can tell what had been painted when the callback ran.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

TEST(AfterFrameTest, RunsOnceAfterTheWidgetPainted)
{
    PaintCounter window;
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    veltest::waitUntil([&] { return window.paints > 0; });
    const int paintsBefore = window.paints;

    int runs = 0;
    int paintsSeen = -1;
    velplat::afterFrame(&window, [&] {
        ++runs;
        paintsSeen = window.paints;
    });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(veltest::waitUntil([&] { return runs == 1; }));
    EXPECT_GT(paintsSeen, paintsBefore);

    const int paintsAtRun = paintsSeen;
    window.update();
    ASSERT_TRUE(veltest::waitUntil([&] { return window.paints > paintsAtRun; }));
    // A second run would be queued behind this later paint: deliver what it queued.
    veltest::processPostedEvents();
    EXPECT_EQ(runs, 1);
}

TEST(AfterFrameTest, HiddenWidgetRunsOnTheNextTurn)
{
    QWidget hidden;
    int runs = 0;
    velplat::afterFrame(&hidden, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(veltest::waitUntil([&] { return runs == 1; }));
}

TEST(AfterFrameTest, NeverRunsForAWidgetThatDied)
{
    struct Case {
        const char* name;
        bool shown;
    };
    for (const Case& c : {Case{"shown", true}, Case{"hidden", false}}) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<PaintCounter>();
        window->resize(100, 100);
        if (c.shown) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        auto* child = new PaintCounter(window.get());
        child->setGeometry(10, 10, 30, 30);
        child->show();
        int runs = 0;
        velplat::afterFrame(child, [&] { ++runs; });
        const int paintsBefore = window->paints;
        delete child;
        window->update();
        // A shown window paints again, which is when a watcher left behind would fire; the run it
        // queues, like the hidden case's, is a posted event, delivered next.
        if (c.shown) {
            ASSERT_TRUE(veltest::waitUntil([&] { return window->paints > paintsBefore; }));
        }
        veltest::processPostedEvents();
        EXPECT_EQ(runs, 0);
    }
}

} // namespace after_frame_test
