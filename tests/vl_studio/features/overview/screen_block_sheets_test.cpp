#include "screen_test_support.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vl_studio/features/overview/overview_layout_notifier.h"
#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/screen/overview_block_sheets.h"

#include "platform/async/zone_handler.h"

#include <QSlider>

namespace screen_block_sheets_test {

class BlockSheets : public screentest::Schermo {
protected:
    void SetUp() override
    {
        screentest::Schermo::SetUp();
        avvia(screentest::studioEntrato());
    }
    vl::overview::OverviewLayoutConfig layout() { return container->read(vl::overview::overviewLayoutProvider); }
    void apri(const char* id)
    {
        velplat::start(vl::overview::showOverviewBlockEditSheet(root.get(), *container, QString::fromUtf8(id)));
        ASSERT_NE(trova(QStringLiteral("overview_opzioni_blocco")), nullptr) << id;
    }
    bool acceso(const QString& key) { return trova<QAbstractButton>(key)->isChecked(); }
    void salva()
    {
        clicca(QStringLiteral("overview_opzioni_salva"));
        ASSERT_TRUE(veltest::waitUntil(
            [&] { return root->findChild<QWidget*>(QStringLiteral("overview_opzioni_blocco")) == nullptr; }));
    }
};

TEST_F(BlockSheets, FiguresKeepTheOrderTheyWereSwitchedOnAndTheLastStays)
{
    apri("stats");
    clicca(QStringLiteral("overview_figura_conversations"));
    clicca(QStringLiteral("overview_figura_conversations"));
    clicca(QStringLiteral("overview_colonne_2"));
    EXPECT_EQ(layout(), vl::overview::OverviewLayoutConfig::defaults()) << "nothing before Save";
    salva();
    EXPECT_EQ(layout().statsKpis, (QStringList{QStringLiteral("bookings"), QStringLiteral("revenue"),
                                               QStringLiteral("ai_cost"), QStringLiteral("conversations")}));
    EXPECT_EQ(layout().statsColumns, 2);

    container->readNotifier(vl::overview::overviewLayoutProvider).setConfig(layout().copyWith([](vl::overview::OverviewLayoutConfig& c) {
        c.statsKpis = {QStringLiteral("events")};
    }));
    apri("stats");
    clicca(QStringLiteral("overview_figura_events"));
    EXPECT_TRUE(acceso(QStringLiteral("overview_figura_events")));
    salva();
    EXPECT_EQ(layout().statsKpis, QStringList{QStringLiteral("events")});
}

TEST_F(BlockSheets, AtLeastOneTokenSeriesAndOneFunnelRow)
{
    container->readNotifier(vl::overview::overviewLayoutProvider).setConfig(layout().copyWith([](vl::overview::OverviewLayoutConfig& c) {
        c.tokenShowOutput = false;
        c.funnelShowGhost = false;
        c.funnelShowBooked = false;
    }));
    apri("token");
    clicca(QStringLiteral("overview_token_input"));
    EXPECT_TRUE(acceso(QStringLiteral("overview_token_output")));
    EXPECT_FALSE(acceso(QStringLiteral("overview_token_input")));
    trova<QSlider>(QStringLiteral("overview_altezza_grafico"))->setValue(12);
    salva();
    EXPECT_FALSE(layout().tokenShowInput);
    EXPECT_TRUE(layout().tokenShowOutput);
    EXPECT_DOUBLE_EQ(layout().tokenChartHeight, 360.0);
    EXPECT_EQ(container->read(vl::overview::overviewTokenChartMetricsProvider), QStringList{QStringLiteral("tokens_out")});

    apri("funnel");
    clicca(QStringLiteral("overview_funnel_totale"));
    EXPECT_TRUE(acceso(QStringLiteral("overview_funnel_fantasma")));
    clicca(QStringLiteral("overview_funnel_fantasma"));
    EXPECT_TRUE(acceso(QStringLiteral("overview_funnel_totale")));
    salva();
    EXPECT_TRUE(layout().funnelShowTotal);
    EXPECT_FALSE(layout().funnelShowGhost);
    EXPECT_FALSE(layout().funnelShowBooked);
}

TEST_F(BlockSheets, ALineChartFreezesStackingAndHidesTheBarWidth)
{
    apri("activity");
    auto* pila = trova<QAbstractButton>(QStringLiteral("overview_attivita_pila"));
    EXPECT_FALSE(pila->isEnabled());
    EXPECT_EQ(root->findChild<QSlider*>(QStringLiteral("overview_larghezza_barre"))->isVisible(), false);
    clicca(QStringLiteral("overview_attivita_linea"));
    EXPECT_TRUE(pila->isEnabled());
    auto* barre = trova<QSlider>(QStringLiteral("overview_larghezza_barre"));
    ASSERT_NE(barre, nullptr);
    barre->setValue(16);
    clicca(QStringLiteral("overview_attivita_pila"));
    salva();
    EXPECT_FALSE(layout().activityAsLine);
    EXPECT_TRUE(layout().activityStacked);
    EXPECT_NEAR(layout().activityBarWidthFactor, 1.4, 1e-9);
}

TEST_F(BlockSheets, ErrorRowsAreWholeAndCancelChangesNothing)
{
    apri("errors");
    auto* righe = trova<QSlider>(QStringLiteral("overview_errori_righe"));
    EXPECT_EQ(righe->maximum() - righe->minimum(), 7);
    righe->setValue(4);
    salva();
    EXPECT_EQ(layout().errorsMaxRows, 7);

    const std::optional<QString> prima = vl::RareveDcopedPrefs::getString(QStringLiteral("overview_layout_v1"));
    apri("errors");
    trova<QSlider>(QStringLiteral("overview_errori_righe"))->setValue(0);
    clicca(QStringLiteral("overview_opzioni_annulla"));
    ASSERT_TRUE(veltest::waitUntil(
        [&] { return root->findChild<QWidget*>(QStringLiteral("overview_opzioni_blocco")) == nullptr; }));
    EXPECT_EQ(layout().errorsMaxRows, 7);
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(QStringLiteral("overview_layout_v1")), prima);

    // A block without options opens nothing: the call ends without a sheet.
    auto finito = std::make_shared<veltest::Esito<bool>>();
    velplat::start(veltest::corriVuoto(vl::overview::showOverviewBlockEditSheet(root.get(), *container, QStringLiteral("trend")),
                                       finito));
    ASSERT_TRUE(veltest::waitUntil(
        [&] { return finito->done || root->findChild<QWidget*>(QStringLiteral("overview_opzioni_blocco")); }));
    EXPECT_EQ(root->findChild<QWidget*>(QStringLiteral("overview_opzioni_blocco")), nullptr);
    EXPECT_TRUE(finito->done);
}

} // namespace screen_block_sheets_test
