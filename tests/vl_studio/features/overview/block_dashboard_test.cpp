// The dashboard as a user sees it: the blocks in the layout's order, hidden ones absent, where
// the to-do card goes, the figure tiles, and the period chips setting the chart days.

#include "vl_studio/features/overview/blocks/overview_dashboard_blocks.h"

#include "vl_studio/features/overview/blocks/overview_chart_period_chips.h"
#include "vl_studio/features/overview/blocks/overview_da_fare.h"
#include "vl_studio/features/overview/blocks/overview_numeri_blocco.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "block_test_support.h"

#include <QTest>

namespace block_dashboard_test {

using blocktest::Blocchi;
using Json = nlohmann::ordered_json;

QStringList nomi(const vl::overview::OverviewDashboardBlocks& dashboard)
{
    QStringList out;
    for (QWidget* voce : dashboard.voci()) {
        if (voce->objectName() == QLatin1String("panoramica_intestazione_periodo"))
            out.append(QStringLiteral("periodo"));
        else if (qobject_cast<vl::overview::OverviewDaFare*>(voce))
            out.append(QStringLiteral("da_fare"));
        else
            out.append(voce->objectName());
    }
    return out;
}

vl::overview::PanoramicaSerie serieDi(int giorni, bool incassi)
{
    vl::overview::PanoramicaSerie serie;
    for (int i = 0; i < giorni; ++i) {
        serie.giorni.append(QDate(2025, 3, 1).addDays(i));
        serie.perMisura[vl::overview::PanoramicaMisura::messaggi].append(2);
        serie.perMisura[vl::overview::PanoramicaMisura::appuntamenti].append(1);
        serie.perMisura[vl::overview::PanoramicaMisura::incassi].append(10);
        serie.perMisura[vl::overview::PanoramicaMisura::costoAi].append(0.5);
    }
    serie.incassiPresenti = incassi;
    return serie;
}

TEST_F(Blocchi, BlockDashboardFollowsTheLayoutOrder)
{
    struct Caso {
        const char* nome;
        QStringList order;
        QStringList nascosti;
        QStringList kpi;
        QStringList attese;
    };
    const QStringList kpi = {QStringLiteral("conversations")};
    const Caso casi[] = {
        {"to-do under the figures",
         {"errors", "stats", "funnel", "trend", "revenue", "ai_cost", "activity", "token"},
         {"trend", "revenue", "ai_cost", "token", "activity"},
         kpi,
         {"periodo", "panoramica_blocco_errors", "panoramica_blocco_stats", "panoramica_sotto_i_numeri",
          "panoramica_blocco_funnel"}},
        {"stats hidden", vl::overview::overviewBlockIds(), {"stats", "revenue", "ai_cost", "token", "trend", "activity"}, kpi,
         {"periodo", "da_fare", "panoramica_blocco_funnel", "panoramica_blocco_errors"}},
        {"stats last",
         {"errors", "trend", "revenue", "ai_cost", "funnel", "activity", "token", "stats"},
         {"revenue", "ai_cost", "token", "funnel", "activity"},
         kpi,
         {"periodo", "panoramica_blocco_errors", "panoramica_blocco_trend", "panoramica_blocco_stats",
          "panoramica_sotto_i_numeri"}},
    };
    for (const Caso& caso : casi) {
        vl::overview::OverviewLayoutConfig config;
        config.order = caso.order;
        config.statsKpis = caso.kpi;
        for (const QString& id : vl::overview::overviewBlockIds())
            config = config.conVisibile(id, !caso.nascosti.contains(id));
        layout(config);
        vl::overview::OverviewDashboardBlocks dashboard(container(), {.kpi = {.users = Json{{"total", 3}}}});
        EXPECT_EQ(nomi(dashboard).join(QLatin1Char(',')).toStdString(), caso.attese.join(QLatin1Char(',')).toStdString()) << caso.nome;
    }
}

TEST_F(Blocchi, BlockDashboardToDoFirstOnACompactWindowAndFunnelNeedsUsers)
{
    vl::overview::OverviewLayoutConfig config;
    config = config.conVisibile(QStringLiteral("funnel"), true);
    layout(config);
    QWidget finestra;
    finestra.resize(1000, 500);
    auto* dashboard = new vl::overview::OverviewDashboardBlocks(container(), {}, &finestra);
    finestra.show();
    QCoreApplication::processEvents();
    const QStringList compatta = nomi(*dashboard);
    ASSERT_GE(compatta.size(), 3);
    EXPECT_EQ(compatta.mid(0, 3), (QStringList{"panoramica_da_fare_in_cima", "periodo", "panoramica_blocco_stats"}));
    EXPECT_FALSE(compatta.contains(QStringLiteral("panoramica_blocco_funnel"))) << "no users map";
    EXPECT_FALSE(compatta.contains(QStringLiteral("panoramica_sotto_i_numeri")));

    finestra.resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(nomi(*dashboard).mid(0, 3), (QStringList{"periodo", "panoramica_blocco_stats", "panoramica_sotto_i_numeri"}));
}

TEST_F(Blocchi, BlockDashboardFigureTiles)
{
    vl::overview::OverviewLayoutConfig config;
    config.statsKpis = {QStringLiteral("events"), QStringLiteral("conversations"), QStringLiteral("revenue"),
                        QStringLiteral("bookings")};
    const vl::overview::OverviewKpiValues kpi{.conversations = 40, .bookings = 9, .events = 3, .aiEnabled = true, .users = std::nullopt};
    struct Caso {
        vl::overview::PanoramicaSerie serie;
        QStringList valori;
    };
    const Caso casi[] = {
        {vl::overview::PanoramicaSerie::vuota(), {"40", "9", "—", "3"}},
        {serieDi(7, true), {"14", "7", vl::overview::panoramicaValore(s(), vl::overview::PanoramicaMisura::incassi, 70), "3"}},
        {serieDi(7, false), {"14", "7", "—", "3"}},
    };
    for (const Caso& caso : casi) {
        const auto tessere =
            vl::overview::overviewTessereNumeri(config, kpi, caso.serie, vl::overview::PanoramicaMisura::appuntamenti, s(), {});
        QStringList valori;
        QStringList chiavi;
        for (const vl::overview::PanoramicaNumero& numero : tessere) {
            valori.append(numero.valore);
            chiavi.append(numero.chiave);
        }
        EXPECT_EQ(valori, caso.valori);
        EXPECT_EQ(chiavi, (QStringList{"panoramica_numero_conversations", "panoramica_numero_bookings",
                                       "panoramica_numero_revenue", "panoramica_numero_events"}));
        ASSERT_EQ(tessere.size(), 4u);
        EXPECT_TRUE(tessere[1].selezionato);
        EXPECT_FALSE(tessere[3].onTap) << "events: no tap";
        EXPECT_FALSE(tessere[3].variazione);
        EXPECT_FALSE(tessere[3].selezionato);
    }
}

TEST_F(Blocchi, BlockDashboardChipsSetTheChartDays)
{
    auto& c = container();
    vl::overview::OverviewDashboardBlocks dashboard(c, {.giorni = 7});
    auto* chips = dashboard.chips();
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->posizionePollice(), std::optional<double>(0));
    EXPECT_TRUE(chips->segmento(0)->isChecked());

    QTest::mouseClick(chips->segmento(0), Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewChartDaysProvider), 7);
    c.readNotifier(vl::overview::overviewChartDaysProvider).set(30);
    QTest::mouseClick(chips->findChild<QAbstractButton*>(QStringLiteral("panoramica_periodo_90")), Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewChartDaysProvider), 90);

    dashboard.setDati({.giorni = 90});
    EXPECT_EQ(chips->posizionePollice(), std::optional<double>(2 * 52));
    EXPECT_EQ(dashboard.periodo()->text(), vl::overview::overviewPeriodoScritto(s(), 90));
    QTest::mouseClick(chips->segmento(2), Qt::LeftButton);
    c.readNotifier(vl::overview::overviewChartDaysProvider).set(90);
    QTest::mouseClick(chips->segmento(2), Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewChartDaysProvider), 90) << "the chosen chip calls nothing";

    dashboard.setDati({.giorni = 14});
    EXPECT_FALSE(chips->posizionePollice());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(chips->segmento(i)->isChecked());
}

} // namespace block_dashboard_test
