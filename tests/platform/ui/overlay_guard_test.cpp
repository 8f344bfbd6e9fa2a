#include "overlay_fixture.h"

#include <QLabel>

namespace overlay_guard_test {

namespace {

using veltest::OverlayTest;

TEST_F(OverlayTest, CloseGuardRefusesUserClosesButNotTheContentsOwn)
{
    enum class Way { barrier, escape, attempt, ownClose };
    const struct {
        const char* name;
        Way way;
        bool closes;
    } cases[] = {{"barrier click", Way::barrier, false},
                 {"escape", Way::escape, false},
                 {"attemptClose", Way::attempt, false},
                 {"content closes itself", Way::ownClose, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        velplat::ModalController<QString>* panel = nullptr;
        std::function<QWidget*(velplat::ModalController<QString>&)> build = [&](velplat::ModalController<QString>& controller) {
            panel = &controller;
            controller.layer()->setCloseGuard([&asked]() {
                ++asked;
                return false;
            });
            return veltest::textDialog(QStringLiteral("guarded"))(controller);
        };
        auto run = open<QString>(build);
        auto* field = find<QLineEdit>(QStringLiteral("guarded_field"));
        ASSERT_NE(field, nullptr);
        auto* layer = velplat::ModalLayer::of(field);
        ASSERT_NE(layer, nullptr);
        switch (c.way) {
        case Way::barrier: clickAt(QPoint(5, 5)); break;
        case Way::escape: QTest::keyClick(field, Qt::Key_Escape); break;
        case Way::attempt: EXPECT_FALSE(layer->attemptClose()); break;
        case Way::ownClose: panel->close(QStringLiteral("saved")); break;
        }
        veltest::waitUntil([&] { return run->done; }, std::chrono::milliseconds(50));
        EXPECT_EQ(run->done, c.closes);
        EXPECT_EQ(asked, c.closes ? 0 : 1);
        if (!c.closes) {
            panel->dismiss();
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        }
    }
}

TEST_F(OverlayTest, StyledPillCarriesItsKeyDotAndConfiguredDuration)
{
    velplat::PillOptions options;
    options.duration = std::chrono::milliseconds(0);
    options.isError = true;
    options.key = QStringLiteral("my_notice");
    options.style.errorDot = Qt::red;
    options.style.dotKey = QStringLiteral("my_dot");
    host->showPill(QStringLiteral("Failed"), options);
    auto* pill = find<velplat::PillNotice>(QStringLiteral("my_notice"));
    ASSERT_NE(pill, nullptr);
    EXPECT_NE(pill->findChild<QWidget*>(QStringLiteral("my_dot")), nullptr);
    EXPECT_EQ(host->currentPill(), pill);
    // Without an action the notice lets presses through to the content.
    clickAt(below->geometry().center());
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(OverlayTest, FadingPillStillEndsWithinItsDuration)
{
    velplat::Motion::setReducedMotion(false);
    velplat::PillOptions options;
    options.duration = std::chrono::milliseconds(100);
    options.style.fade = std::chrono::milliseconds(160);
    host->showPill(QStringLiteral("Short"), options);
    ASSERT_NE(host->currentPill(), nullptr);
    EXPECT_TRUE(veltest::waitUntil([&] { return host->currentPill() == nullptr; }));
}

} // namespace

} // namespace overlay_guard_test
