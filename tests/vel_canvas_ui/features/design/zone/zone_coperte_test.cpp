#include "vel_canvas_ui/features/design/zone/zona_coperta.h"
#include "vel_canvas_ui/features/design/zone/zone_coperte.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zone_coperte_test {

namespace {

TEST(ZoneCoperteTest, ListsTheShownCardsInOpeningOrderAndForgetsAClosedOne)
{
    EXPECT_TRUE(velui::ZoneCoperte::rettangoli().isEmpty());

    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    auto* first = new velui::ZonaCoperta(new QWidget, window.get());
    first->setGeometry(300, 40, 120, 80);
    auto* second = new velui::ZonaCoperta(new QWidget, window.get());
    second->setGeometry(20, 200, 60, 50);
    // Made but not yet shown: no layout to report.
    auto* hidden = new velui::ZonaCoperta(new QWidget, window.get());
    hidden->setGeometry(0, 0, 10, 10);
    hidden->hide();
    first->show();
    second->show();

    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QList<QRect> expected{QRect(origin + QPoint(300, 40), QSize(120, 80)),
                          QRect(origin + QPoint(20, 200), QSize(60, 50))};
    EXPECT_EQ(velui::ZoneCoperte::rettangoli(), expected);

    hidden->show();
    EXPECT_EQ(velui::ZoneCoperte::rettangoli().size(), 3);
    delete hidden;

    delete first;
    expected.removeFirst();
    EXPECT_EQ(velui::ZoneCoperte::rettangoli(), expected);

    window.reset();
    EXPECT_TRUE(velui::ZoneCoperte::rettangoli().isEmpty());
}

} // namespace

} // namespace zone_coperte_test
