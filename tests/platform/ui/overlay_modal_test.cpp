#include "tests/platform/ui/overlay_fixture.h"

#include <QCoreApplication>

namespace overlay_modal_test {

using veltest::OverlayTest;
using velplat::ModalOptions;
using velplat::ModalPlacement;

namespace {

bool hasFocusIn(const QWidget* layer)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == layer || layer->isAncestorOf(focused));
}

} // namespace

TEST_F(OverlayTest, ModalAnswersHowItWasClosed)
{
    struct Case {
        const char* name;
        const char* button;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"ok answers the field", "dialog_ok", QStringLiteral("Mario Rossi")},
        {"cancel dismisses", "dialog_cancel", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
        auto* field = find<QLineEdit>(QStringLiteral("dialog_field"));
        ASSERT_NE(field, nullptr);
        // The first focusable widget of the content takes the keyboard.
        EXPECT_EQ(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("Mario Rossi"));
        QTest::mouseClick(find<QPushButton>(QString::fromLatin1(c.button)), Qt::LeftButton);
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->answer, c.expected);
        EXPECT_TRUE(veltest::waitUntil([&] { return barriers().isEmpty(); }));
        EXPECT_EQ(host->modalCount(), 0);
    }
}

TEST_F(OverlayTest, FirstCloseWins)
{
    velplat::ModalController<int>* kept = nullptr;
    std::function<QWidget*(velplat::ModalController<int>&)> build = [&kept](velplat::ModalController<int>& controller) {
        kept = &controller;
        return new QWidget;
    };
    auto run = open<int>(build);
    ASSERT_NE(kept, nullptr);
    kept->close(1);
    kept->close(2);
    kept->dismiss();
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->answer, 1);
}

TEST_F(OverlayTest, BarrierClickDismissesOnlyWhenAllowed)
{
    for (const bool dismissible : {true, false}) {
        SCOPED_TRACE(dismissible ? "dismissible" : "not dismissible");
        ModalOptions options;
        options.barrierDismissible = dismissible;
        auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")), options);
        clickAt(QPoint(400, 580));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (dismissible) {
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
            EXPECT_EQ(run->answer, std::nullopt);
            continue;
        }
        // Click and key are delivered at once; with reduced motion a close they started would
        // end on posted turns, all delivered here.
        veltest::processPostedEvents();
        EXPECT_FALSE(run->done);
        EXPECT_EQ(host->modalCount(), 1);
        ASSERT_EQ(barriers().size(), 1);
        EXPECT_TRUE(barriers().first()->isVisible());
        QTest::mouseClick(find<QPushButton>(QStringLiteral("dialog_ok")), Qt::LeftButton);
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->answer, QString());
    }
}

TEST_F(OverlayTest, ClickOnTheContentDoesNotDismiss)
{
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
    QWidget* dialog = find(QStringLiteral("dialog"));
    ASSERT_NE(dialog, nullptr);
    // A press on an empty part of the content propagates to the layer, which must not take
    // it for a barrier click.
    clickAt(dialog->geometry().topLeft() + QPoint(2, 2));
    // The click is delivered at once; with reduced motion a close it started would end on posted
    // turns, all delivered here.
    veltest::processPostedEvents();
    EXPECT_FALSE(run->done);
    EXPECT_EQ(host->modalCount(), 1);
    // Still open to the answer given afterwards: nothing closed it before.
    auto* ok = find<QPushButton>(QStringLiteral("dialog_ok"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->answer, QString());
}

TEST_F(OverlayTest, EscapeClosesOnlyTheTopModal)
{
    auto first = open<QString>(veltest::textDialog(QStringLiteral("first")));
    auto second = open<QString>(veltest::textDialog(QStringLiteral("second")));
    ASSERT_EQ(host->modalCount(), 2);
    ASSERT_TRUE(hasFocusIn(find(QStringLiteral("second"))));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(veltest::waitUntil([&] { return second->done; }));
    EXPECT_EQ(second->answer, std::nullopt);
    EXPECT_FALSE(first->done);
    EXPECT_EQ(host->modalCount(), 1);
    // The keyboard is back in the modal below.
    EXPECT_TRUE(hasFocusIn(find(QStringLiteral("first"))));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(veltest::waitUntil([&] { return first->done; }));
    EXPECT_EQ(host->modalCount(), 0);
}

TEST_F(OverlayTest, ContentBelowGetsNoClicksNorFocus)
{
    const QPoint onBelow = below->geometry().center();
    clickAt(onBelow);
    ASSERT_EQ(belowClicks, 1) << "the click path itself must reach the button";

    // Not dismissible, so the click on the barrier leaves the modal open for what follows.
    ModalOptions options;
    options.barrierDismissible = false;
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")), options);
    clickAt(onBelow);
    EXPECT_EQ(belowClicks, 1);

    // Focus set from code is sent back into the modal; Tab never leaves it.
    below->setFocus();
    QWidget* dialog = find(QStringLiteral("dialog"));
    EXPECT_TRUE(hasFocusIn(dialog));
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(hasFocusIn(dialog)) << "after " << (i + 1) << " tabs";
    }
    // Keys the content ignores do not reach the button below either.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(belowClicks, 1);
    EXPECT_FALSE(run->done);
}

TEST_F(OverlayTest, PlacementAndResizeFollowTheRoot)
{
    struct Case {
        const char* name;
        ModalPlacement placement;
    };
    const QRect anchor(100, 50, 80, 30);
    const Case cases[] = {
        {"center", ModalPlacement::center()},
        {"bottom sheet", ModalPlacement::bottomSheet()},
        {"anchored", ModalPlacement::anchored(anchor)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root()->resize(800, 600);
        ModalOptions options;
        options.placement = c.placement;
        auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")), options);
        for (const QSize size : {QSize(800, 600), QSize(500, 400)}) {
            root()->resize(size);
            ASSERT_EQ(barriers().size(), 1);
            EXPECT_EQ(barriers().first()->geometry(), root()->rect());
            const QRect content = find(QStringLiteral("dialog"))->geometry();
            EXPECT_TRUE(root()->rect().contains(content));
            switch (c.placement.kind) {
            case ModalPlacement::Kind::Center:
                EXPECT_LE((content.center() - root()->rect().center()).manhattanLength(), 2);
                break;
            case ModalPlacement::Kind::BottomSheet:
                EXPECT_EQ(content.bottom(), root()->rect().bottom());
                EXPECT_LE(std::abs(content.center().x() - root()->rect().center().x()), 1);
                break;
            case ModalPlacement::Kind::Anchored:
                EXPECT_EQ(content.left(), anchor.left());
                EXPECT_GT(content.top(), anchor.bottom());
                break;
            }
        }
        find<QPushButton>(QStringLiteral("dialog_cancel"))->click();
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done && barriers().isEmpty(); }));
    }
}

TEST_F(OverlayTest, ReducedMotionCompletesOnTheNextLoopTurn)
{
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
    find<QPushButton>(QStringLiteral("dialog_ok"))->click();
    EXPECT_FALSE(run->done);
    QCoreApplication::processEvents();
    EXPECT_TRUE(run->done);
}

TEST_F(OverlayTest, AnimatedCloseCompletesAfterTheAnimation)
{
    velplat::Motion::setReducedMotion(false);
    auto run = open<QString>(veltest::textDialog(QStringLiteral("dialog")));
    // Let the opening animation end, seen as the dialog resting at the centre: a layer closed
    // early in its opening closes (almost) at once.
    QWidget* dialog = find(QStringLiteral("dialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return dialog->y() == (root()->height() - dialog->height()) / 2; }));
    find<QPushButton>(QStringLiteral("dialog_ok"))->click();
    EXPECT_FALSE(run->done);
    // While the layer animates out it is still there and still blocks the content.
    ASSERT_EQ(barriers().size(), 1);
    EXPECT_TRUE(barriers().first()->isVisible());
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->answer, QString());
    EXPECT_TRUE(veltest::waitUntil([&] { return barriers().isEmpty(); }));
}

TEST_F(OverlayTest, ClosingTheWindowAnswersPendingModalsWithNothing)
{
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"hidden", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        if (!root()) {
            SetUp();
        }
        auto first = open<QString>(veltest::textDialog(QStringLiteral("first")));
        auto second = open<QString>(veltest::textDialog(QStringLiteral("second")));
        if (c.destroy)
            destroyRoot();
        else
            root()->hide();
        ASSERT_TRUE(veltest::waitUntil([&] { return first->done && second->done; }));
        EXPECT_EQ(first->answer, std::nullopt);
        EXPECT_EQ(second->answer, std::nullopt);
    }
}

TEST_F(OverlayTest, BuilderFailureFailsTheTaskAndLeavesNoLayer)
{
    std::function<QWidget*(velplat::ModalController<int>&)> build = [](velplat::ModalController<int>&) -> QWidget* {
        throw std::runtime_error("cannot build");
    };
    std::exception_ptr seen;
    velplat::setZoneHandler([&](std::exception_ptr error) { seen = error; });
    auto run = open<int>(build);
    velplat::setZoneHandler({});
    ASSERT_TRUE(seen);
    EXPECT_THROW(std::rethrow_exception(seen), std::runtime_error);
    EXPECT_FALSE(run->done);
    EXPECT_TRUE(veltest::waitUntil([&] { return barriers().isEmpty(); }));
}

TEST_F(OverlayTest, HostIsFoundFromAnyWidgetOfTheRoot)
{
    auto* inner = new QWidget(below);
    EXPECT_EQ(velplat::OverlayHost::of(inner), host);
    EXPECT_EQ(velplat::OverlayHost::install(root()), host);
    EXPECT_EQ(root()->findChildren<velplat::OverlayHost*>().size(), 1);

    QWidget other;
    velplat::OverlayHost* created = velplat::OverlayHost::of(&other);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, host);
    EXPECT_EQ(created->root(), &other);
    EXPECT_EQ(velplat::OverlayHost::of(&other), created);
}

} // namespace overlay_modal_test
