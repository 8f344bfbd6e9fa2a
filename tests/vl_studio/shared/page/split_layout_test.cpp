#include "pagina_fixture.h"

#include "vl_studio/shared/page/right_panel_width_notifier.h"
#include "vl_studio/shared/page/vel_panel_resize_divider.h"
#include "vl_studio/shared/page/vel_split_layout.h"

#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace split_layout_test {

namespace {

class SplitLayoutTest : public PaginaTest {};

TEST_F(SplitLayoutTest, PanelShowsOnlyOnWideLayouts)
{
    struct Case {
        const char* name;
        QSize window;
        bool withPanel;
        bool shows;
    };
    const Case cases[] = {
        {"wide", {1400, 900}, true, true},
        {"narrow window", {900, 900}, true, false},
        {"no panel", {1400, 900}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vl::RareveDcopedPrefs::setDouble(vl::kPrefRightPanelWidth, 500);
        m_container.reset();
        auto* main = new QWidget;
        auto* panel = c.withPanel ? new QWidget : nullptr;
        auto* split = new vl::VelSplitLayout(container(), main, panel);
        window(c.window.width(), c.window.height(), split);
        settle();
        EXPECT_EQ(split->showsPanel(), c.shows);
        auto* divider = split->findChild<vl::VelPanelResizeDivider*>();
        EXPECT_EQ(divider->isVisible(), c.shows);
        if (c.shows) {
            EXPECT_EQ(panel->width(), 500);
            EXPECT_EQ(main->width(), c.window.width() - 500 - 8);
        } else {
            EXPECT_EQ(main->width(), c.window.width());
        }
    }
}

TEST_F(SplitLayoutTest, DraggingTheDividerRightNarrowsThePanel)
{
    auto* panel = new QWidget;
    auto* split = new vl::VelSplitLayout(container(), new QWidget, panel);
    window(1400, 900, split);
    settle();
    auto* divider = split->findChild<vl::VelPanelResizeDivider*>();
    QTest::mousePress(divider, Qt::LeftButton, {}, QPoint(4, 100));
    QTest::mouseMove(divider, QPoint(54, 100));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, QPoint(54, 100));
    settle();
    EXPECT_EQ(panel->width(), 310);
    EXPECT_EQ(vl::RareveDcopedPrefs::getDouble(vl::kPrefRightPanelWidth), 310);
}

TEST_F(SplitLayoutTest, DividerTooltipOnlyWithText)
{
    struct Case {
        QString text;
        bool tooltip;
    };
    const Case cases[] = {{QStringLiteral("Ridimensiona"), true}, {QString(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto* divider = new vl::VelPanelResizeDivider(c.text);
        auto* holder = new QWidget;
        divider->setParent(holder);
        divider->setGeometry(0, 0, 8, 200);
        window(300, 300, holder);
        QEnterEvent enter(QPointF(4, 50), QPointF(4, 50), divider->mapToGlobal(QPointF(4, 50)));
        QCoreApplication::sendEvent(divider, &enter);
        EXPECT_TRUE(divider->isHovered());
        EXPECT_EQ(divider->lineWidth(), 3) << "reduced motion: the hovered line at once";
        if (c.tooltip) {
            EXPECT_TRUE(veltest::waitUntil([] { return QToolTip::isVisible(); }));
            EXPECT_EQ(QToolTip::text(), c.text);
        } else {
            // A tooltip would show when the hover delay runs out: a timer started now, a quarter
            // longer than that delay (past the slack a coarse timer is allowed), fires after it.
            auto passato = std::make_shared<bool>(false);
            QTimer::singleShot(vl::VelPanelResizeDivider::kRitardoSuggerimento * 5 / 4, Qt::PreciseTimer, divider,
                               [passato] { *passato = true; });
            ASSERT_TRUE(veltest::waitUntil([&] { return *passato; }));
            EXPECT_FALSE(QToolTip::isVisible());
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(divider, &leave);
        EXPECT_EQ(divider->lineWidth(), 1);
    }
}

} // namespace

} // namespace split_layout_test
