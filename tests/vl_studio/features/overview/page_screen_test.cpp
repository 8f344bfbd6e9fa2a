// The overview screen's arrangement: the header fixed above the list on a narrow window and
// scrolling with it on a wide one, and the selected chart's side panel only on a wide window.

#include "vl_studio/features/overview/page/overview_screen.h"

#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/features/overview/page/overview_dashboard_body.h"
#include "vl_studio/features/overview/page/overview_dashboard_list.h"
#include "vl_studio/features/overview/page/overview_tira_aggiorna.h"
#include "vl_studio/shared/page/vel_page_header.h"
#include "vl_studio/shared/page/vel_split_layout.h"

#include "page_test_support.h"

#include <QScrollArea>
#include <QWheelEvent>

namespace page_screen_test {

using pagetest::Json;
using pagetest::Pagina;

const QSize kSchermoLargo(1400, 900);
const QSize kSchermoStretto(700, 900);

bool dentro(const QWidget* figlio, const QWidget* antenato)
{
    for (const QWidget* w = figlio; w; w = w->parentWidget()) {
        if (w == antenato)
            return true;
    }
    return false;
}

TEST_F(Pagina, PageScreenHeaderScrollsOnlyWhenWide)
{
    retro->risposte.insert(QStringLiteral("/stats"), Json{{"stats", {{"conversations_count", 2}}}});
    auto* screen = new vl::overview::OverviewScreen(container());
    finestra(screen, kSchermoStretto);
    vl::overview::OverviewDashboardList* lista = screen->body()->lista();
    veltest::waitUntil([&] { return lista->blocchi() != nullptr; });
    ASSERT_NE(lista->testata(), nullptr);
    EXPECT_FALSE(dentro(lista->testata(), lista->scorrimento())) << "narrow: fixed above the list";
    EXPECT_FALSE(lista->dati().largo);

    ridimensiona(kSchermoLargo);
    EXPECT_TRUE(lista->dati().largo);
    EXPECT_TRUE(dentro(lista->testata(), lista->scorrimento()->widget())) << "wide: first item of the list";

    ridimensiona(kSchermoStretto);
    EXPECT_FALSE(dentro(lista->testata(), lista->scorrimento()));
}

TEST_F(Pagina, PageScreenDetailPanelOnlyWhenWide)
{
    retro->risposte.insert(QStringLiteral("/stats"), Json{{"stats", {{"conversations_count", 2}}}});
    auto* screen = new vl::overview::OverviewScreen(container());
    finestra(screen, kSchermoStretto);
    EXPECT_EQ(screen->pannello(), nullptr);

    container().readNotifier(vl::overview::overviewSelectedChartProvider).set(QStringLiteral("tokens"));
    QCoreApplication::processEvents();
    ASSERT_NE(screen->split(), nullptr);
    EXPECT_FALSE(screen->split()->showsPanel()) << "narrow: the body alone fills the page";
    EXPECT_EQ(screen->body()->width(), screen->split()->width());

    ridimensiona(kSchermoLargo);
    EXPECT_TRUE(screen->split()->showsPanel()) << "widening shows the side panel";
    ASSERT_NE(screen->pannello(), nullptr);
    EXPECT_TRUE(screen->pannello()->isVisible());
    EXPECT_EQ(screen->pannello()->chartId(), QStringLiteral("tokens"));
    EXPECT_LT(screen->body()->width(), screen->split()->width());

    screen->pannello()->chiudi();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->pannello(), nullptr) << "closing the panel gives the page back to the body";
    EXPECT_FALSE(screen->split()->showsPanel());
}

TEST_F(Pagina, PageScreenRefreshFromTheHeaderAndThePull)
{
    retro->risposte.insert(QStringLiteral("/stats"), Json{{"stats", {{"conversations_count", 2}}}});
    auto* screen = new vl::overview::OverviewScreen(container());
    finestra(screen, kSchermoLargo);
    vl::overview::OverviewDashboardList* lista = screen->body()->lista();
    veltest::waitUntil([&] { return lista->blocchi() != nullptr; });
    const QString settimana = QStringLiteral("/stats?period=week");
    ASSERT_TRUE(lista->testata()->dati().onRefresh);

    int prima = retro->quante(settimana);
    lista->testata()->dati().onRefresh();
    veltest::waitUntil([&] { return retro->quante(settimana) > prima; });
    EXPECT_GT(retro->quante(settimana), prima) << "the header's refresh reloads the figures";

    // Scrolling up at the top of the list pulls until it refreshes, once per pull.
    prima = retro->quante(settimana);
    QWidget* viewport = lista->scorrimento()->viewport();
    for (int i = 0; i < 6; ++i) {
        QWheelEvent rotella(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(0, 30), QPoint(0, 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &rotella);
    }
    veltest::waitUntil([&] { return retro->quante(settimana) > prima; });
    EXPECT_EQ(retro->quante(settimana), prima + 1);
}

} // namespace page_screen_test
