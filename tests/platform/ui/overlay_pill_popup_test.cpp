#include "tests/platform/ui/overlay_fixture.h"

#include <QLabel>

namespace overlay_pill_popup_test {

using veltest::OverlayTest;

namespace {

velplat::PillOptions pillOptions(std::chrono::milliseconds duration, bool isError = false)
{
    velplat::PillOptions options;
    options.duration = duration;
    options.isError = isError;
    return options;
}

QList<QWidget*> pills(QWidget* root)
{
    return root->findChildren<QWidget*>(QStringLiteral("vel_pill"));
}

} // namespace

TEST_F(OverlayTest, NewPillReplacesTheOldAtOnce)
{
    host->showPill(QStringLiteral("Saved"));
    host->showPill(QStringLiteral("<b>Sent</b>"), pillOptions(std::chrono::milliseconds(0), true));
    const QList<QWidget*> shown = pills(root());
    ASSERT_EQ(shown.size(), 1);
    auto* text = shown.first()->findChild<QLabel*>(QStringLiteral("vel_pill_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("<b>Sent</b>"));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // It sits at the bottom centre, inside the root.
    const QRect pill = shown.first()->geometry();
    EXPECT_TRUE(root()->rect().contains(pill));
    EXPECT_LE(std::abs(pill.center().x() - root()->rect().center().x()), 1);
    EXPECT_GT(pill.top(), root()->height() / 2);
}

TEST_F(OverlayTest, PillDismissesItselfAfterItsDuration)
{
    host->showPill(QStringLiteral("Copied"), pillOptions(std::chrono::milliseconds(40)));
    ASSERT_EQ(pills(root()).size(), 1);
    EXPECT_TRUE(veltest::waitUntil([&] { return pills(root()).isEmpty(); }));
}

TEST_F(OverlayTest, PillActionRunsOnceAndDismisses)
{
    int actions = 0;
    velplat::PillOptions options;
    options.actionLabel = QStringLiteral("Undo");
    options.action = [&] { ++actions; };
    host->showPill(QStringLiteral("Deleted"), options);
    auto* button = root()->findChild<QPushButton*>(QStringLiteral("vel_pill_action"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(pills(root()).isEmpty());
    // What is left of the pill, its deletion, comes through posted events: delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(actions, 1);
}

TEST_F(OverlayTest, PillDoesNotBlockTheContent)
{
    host->showPill(QStringLiteral("Working"), pillOptions(std::chrono::milliseconds(0)));
    clickAt(below->geometry().center());
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(pills(root()).size(), 1);
}

TEST_F(OverlayTest, PopupClosesOnOutsideClickAndEscape)
{
    struct Case {
        const char* name;
        bool useEscape;
    };
    const QRect anchor(300, 100, 60, 24);
    for (const Case& c : {Case{"outside click", false}, Case{"escape", true}}) {
        SCOPED_TRACE(c.name);
        auto* menu = new QPushButton(QStringLiteral("Rename"));
        int menuClicks = 0;
        QObject::connect(menu, &QPushButton::clicked, [&] { ++menuClicks; });
        host->showPopup(menu, anchor);
        QWidget* popup = find(QStringLiteral("vel_popup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->geometry().left(), anchor.left());
        EXPECT_GT(popup->geometry().top(), anchor.bottom());

        // A click inside works and keeps it open.
        clickAt(popup->geometry().center());
        EXPECT_EQ(menuClicks, 1);
        EXPECT_TRUE(host->hasPopup());

        if (c.useEscape) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root(), Qt::Key_Escape);
        } else {
            // Not modal: the outside click also reaches its target.
            clickAt(below->geometry().center());
            EXPECT_EQ(belowClicks, 1);
        }
        EXPECT_FALSE(host->hasPopup());
        EXPECT_EQ(find(QStringLiteral("vel_popup")), nullptr);
    }
}

TEST_F(OverlayTest, OnePopupAtATimeAndModalsCloseIt)
{
    host->showPopup(new QLabel(QStringLiteral("one")), QRect(10, 10, 10, 10));
    host->showPopup(new QLabel(QStringLiteral("two")), QRect(10, 10, 10, 10));
    EXPECT_EQ(root()->findChildren<QWidget*>(QStringLiteral("vel_popup")).size(), 1);
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
    EXPECT_FALSE(host->hasPopup());
    find<QPushButton>(QStringLiteral("dialog_cancel"))->click();
    EXPECT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(OverlayTest, LayersFollowTheRootsResize)
{
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
    host->showPill(QStringLiteral("Hello"), pillOptions(std::chrono::milliseconds(0)));
    root()->resize(480, 360);
    ASSERT_EQ(barriers().size(), 1);
    EXPECT_EQ(barriers().first()->geometry(), QRect(0, 0, 480, 360));
    const QRect pill = pills(root()).first()->geometry();
    EXPECT_LE(std::abs(pill.center().x() - 240), 1);
    EXPECT_TRUE(QRect(0, 0, 480, 360).contains(pill));
    // The pill stays above the modal layer (later siblings are drawn on top).
    const QObjectList stack = root()->children();
    EXPECT_GT(stack.indexOf(pills(root()).first()), stack.indexOf(barriers().first()));
}

} // namespace overlay_pill_popup_test
