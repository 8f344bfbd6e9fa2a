// The chart blocks, the detail panel and the metrics dialog as a user sees them: what each
// block draws in each state, a tap selecting its chart, the panel's figures, its close button
// and swipe, and the two-metric limit of the dialog.

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/features/overview/blocks/overview_metrics_dialog.h"

#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_misure.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "block_test_support.h"
#include "tests/support/test_support.h"

#include "platform/async/zone_handler.h"

#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace block_grafici_test {

using blocktest::Blocchi;
using Json = nlohmann::ordered_json;
using Righe = vl::overview::OverviewRigheToken;

Json righeToken(std::initializer_list<std::pair<int, int>> consumi)
{
    Json righe = Json::array();
    int giorno = 1;
    for (const auto& [in, out] : consumi) {
        righe.push_back({{"date", QStringLiteral("2025-03-%1").arg(giorno++, 2, 10, QLatin1Char('0')).toStdString()},
                         {"input_tokens", in},
                         {"output_tokens", out},
                         {"cost_usd", 0.004}});
    }
    return righe;
}

QStringList valori(const QWidget* panel)
{
    QStringList out;
    for (auto* testo : panel->findChildren<vl::VelTesto*>(QStringLiteral("overview_dettaglio_valore")))
        out.append(testo->text());
    return out;
}

QStringList note(const QWidget* widget)
{
    QStringList out;
    for (auto* nota : widget->findChildren<vl::overview::PanoramicaVuoto*>())
        out.append(nota->text());
    for (auto* nota : widget->findChildren<vl::VelTesto*>(QStringLiteral("overview_dettaglio_nota")))
        out.append(nota->text());
    return out;
}

void invia(QWidget* widget, QEvent::Type tipo, QPointF dove, quint64 ms)
{
    QMouseEvent evento(tipo, dove, widget->mapToGlobal(dove), Qt::LeftButton,
                       tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    evento.setTimestamp(ms);
    QCoreApplication::sendEvent(widget, &evento);
}

QCoro::Task<> apriDialogo(QWidget* finestra, std::function<void(QStringList)> applica, vl::S s, bool* chiuso)
{
    const QStringList correnti = {QStringLiteral("events")};
    co_await vl::overview::showOverviewMetricsDialog(finestra, correnti, applica, s);
    *chiuso = true;
}

TEST_F(Blocchi, BlockGraficiTokenBlockByStateOfTheRows)
{
    auto& c = container();
    const Righe casi[] = {
        Righe::data(righeToken({{0, 0}, {0, 0}})),
        Righe::failure(std::make_exception_ptr(std::runtime_error("boom"))),
    };
    const QString attese[] = {t("overview.no_token_data"), t("overview.token_load_error")};
    for (int i = 0; i < 2; ++i) {
        vl::overview::OverviewTokenBlock block(c, {.righe = casi[i]});
        EXPECT_EQ(note(&block), QStringList{attese[i]});
        EXPECT_EQ(block.findChild<vl::overview::PanoramicaMisure*>(), nullptr);
    }
    vl::overview::OverviewTokenBlock conDati(c, {.righe = Righe::data(righeToken({{1000, 500}, {2000, 0}})),
                                       .metriche = {QStringLiteral("tokens_out"), QStringLiteral("active")}});
    EXPECT_NE(conDati.findChild<vl::overview::PanoramicaMisure*>(), nullptr);
    auto* totale = conDati.findChild<vl::VelTesto*>(QStringLiteral("overview_token_totale"));
    ASSERT_NE(totale, nullptr) << "only the output tokens count toward the total";
    EXPECT_EQ(vl::overview::OverviewTokenBlock::metricheDa({QStringLiteral("tokens_out"), QStringLiteral("active")}),
              QStringList{QStringLiteral("tokens_out")});
    EXPECT_EQ(vl::overview::OverviewTokenBlock::metricheDa({QStringLiteral("active")}),
              (QStringList{QStringLiteral("tokens_in"), QStringLiteral("tokens_out")}));
    EXPECT_EQ(vl::overview::OverviewActivityBlock::metricheDa({}),
              (QStringList{QStringLiteral("conversations"), QStringLiteral("bookings")}));
}

TEST_F(Blocchi, BlockGraficiTapSelectsTheChartButNotTheChooser)
{
    auto& c = container();
    QWidget finestra;
    auto* colonna = new QVBoxLayout(&finestra);
    auto* attivita = new vl::overview::OverviewActivityBlock(c, {.righe = Righe::data(righeToken({{10, 5}, {3, 2}})), .largo = true});
    colonna->addWidget(attivita);
    finestra.resize(900, 700);
    finestra.show();
    ASSERT_NE(attivita->scelta(), nullptr);
    EXPECT_EQ(attivita->scelta()->text(), t("overview.metric_conversations") + QStringLiteral(" · ") + t("overview.metric_bookings"));

    QTest::mouseClick(attivita->scelta(), Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewSelectedChartProvider), std::nullopt) << "the chooser only opens the dialog";
    QWidget* scelta = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        return (scelta = finestra.findChild<QWidget*>(QStringLiteral("overview_metriche_scelta"))) != nullptr;
    }));

    auto* titolo = attivita->findChild<vl::VelTesto*>();
    ASSERT_NE(titolo, nullptr);
    QTest::mouseClick(titolo, Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewSelectedChartProvider), std::optional<QString>(QStringLiteral("activity")));
}

TEST_F(Blocchi, BlockGraficiDetailPanelContent)
{
    auto& c = container();
    vl::overview::OverviewChartDetailPanel imbuto(c, QStringLiteral("funnel"), blocktest::inAttesa(),
                                        Json{{"total", 8}, {"ghost", 2}, {"booked", 3}}, 7);
    EXPECT_EQ(valori(&imbuto), (QStringList{"8", "2", "3", "6", "37.5%"}));
    imbuto.setDati(QStringLiteral("funnel"), blocktest::inAttesa(), Json{{"ghost", 2}}, 7);
    EXPECT_EQ(valori(&imbuto).last(), QStringLiteral("0%"));

    vl::overview::OverviewChartDetailPanel vuoti(c, QStringLiteral("token_usage"), Righe::data(righeToken({{0, 0}})), std::nullopt, 30);
    auto* titolo = vuoti.findChild<vl::VelTesto*>(QStringLiteral("overview_dettaglio_titolo"));
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->text(), s().t(QStringLiteral("overview.token_usage"), {{QStringLiteral("days"), QStringLiteral("30")}}));
    EXPECT_EQ(valori(&vuoti).size(), 4) << "totals, cost and average; no peak day";
    EXPECT_EQ(note(&vuoti), QStringList{t("overview.no_token_data")});

    Json giorni = righeToken({{1500, 200}});
    giorni.push_back({{"date", "ieri"}, {"tokens_in", 10}});
    vl::overview::OverviewChartDetailPanel token(c, QStringLiteral("token_usage"), Righe::data(giorni), std::nullopt, 7);
    const auto date = token.findChildren<vl::VelTesto*>(QStringLiteral("overview_dettaglio_giorno_data"));
    ASSERT_EQ(date.size(), 2);
    EXPECT_EQ(date.at(1)->text(), QStringLiteral("ieri")) << "a day that is no date shows as received";
    EXPECT_FALSE(date.at(0)->text().contains(QLatin1Char('.')));

    vl::overview::OverviewChartDetailPanel errore(c, QStringLiteral("activity"),
                                        Righe::failure(std::make_exception_ptr(std::runtime_error("x"))), std::nullopt, 7);
    EXPECT_EQ(note(&errore), QStringList{t("overview.token_load_error")});
}

TEST_F(Blocchi, BlockGraficiDollarsInTheDateLocale)
{
    EXPECT_EQ(vl::overview::overviewDollari(s(), 0.004), QStringLiteral("< 0.01 $"));
    EXPECT_EQ(vl::overview::overviewDollari(s(), 0), QStringLiteral("0.00 $"));
    EXPECT_EQ(vl::overview::overviewDollari(s(), 1234.5), QStringLiteral("1,234.50 $"));
    EXPECT_EQ(vl::overview::overviewGiornoBreve(s(), QStringLiteral("2025-03-05")), QStringLiteral("5 Mar"));
}

TEST_F(Blocchi, BlockGraficiCloseAndFastSwipeClearTheSelection)
{
    auto& c = container();
    auto& scelto = c.readNotifier(vl::overview::overviewSelectedChartProvider);
    vl::overview::OverviewChartDetailPanel panel(c, QStringLiteral("funnel"), blocktest::inAttesa(), Json{{"total", 1}}, 7);
    panel.resize(360, 500);
    panel.show();

    scelto.set(QStringLiteral("funnel"));
    invia(&panel, QEvent::MouseButtonPress, {100, 300}, 1000);
    invia(&panel, QEvent::MouseMove, {120, 300}, 1200);
    invia(&panel, QEvent::MouseButtonRelease, {140, 300}, 1400);
    EXPECT_EQ(c.read(vl::overview::overviewSelectedChartProvider), std::optional<QString>(QStringLiteral("funnel")))
        << "200 px/s leaves it open";

    invia(&panel, QEvent::MouseButtonPress, {200, 300}, 2000);
    invia(&panel, QEvent::MouseMove, {150, 300}, 2050);
    invia(&panel, QEvent::MouseButtonRelease, {100, 300}, 2100);
    EXPECT_EQ(c.read(vl::overview::overviewSelectedChartProvider), std::nullopt);

    scelto.set(QStringLiteral("funnel"));
    auto* chiudi = panel.findChild<QAbstractButton*>(QStringLiteral("overview_dettaglio_chiudi"));
    ASSERT_NE(chiudi, nullptr);
    EXPECT_EQ(chiudi->toolTip(), t("common.close"));
    QTest::mouseClick(chiudi, Qt::LeftButton);
    EXPECT_EQ(c.read(vl::overview::overviewSelectedChartProvider), std::nullopt);
}

TEST_F(Blocchi, BlockGraficiMetricsChoiceHoldsAtMostTwo)
{
    vl::overview::OverviewSceltaMetriche scelta({QStringLiteral("tokens_in"), QStringLiteral("active")}, s());
    EXPECT_TRUE(scelta.riga(QStringLiteral("active"))->isChecked());
    QTest::mouseClick(scelta.riga(QStringLiteral("events")), Qt::LeftButton);
    EXPECT_EQ(scelta.selezione(), (QStringList{QStringLiteral("tokens_in"), QStringLiteral("active")}));
    EXPECT_FALSE(scelta.riga(QStringLiteral("events"))->isChecked());
    QTest::mouseClick(scelta.riga(QStringLiteral("tokens_in")), Qt::LeftButton);
    QTest::mouseClick(scelta.riga(QStringLiteral("events")), Qt::LeftButton);
    EXPECT_EQ(scelta.selezione(), (QStringList{QStringLiteral("active"), QStringLiteral("events")}));
    EXPECT_EQ(scelta.riga(QStringLiteral("events"))->text(), t("overview.metric_events"));
}

TEST_F(Blocchi, BlockGraficiMetricsDialogAppliesOnlyAChoice)
{
    QWidget finestra;
    finestra.resize(800, 600);
    finestra.show();
    std::optional<QStringList> applicate;
    std::function<void(QStringList)> applica = [&applicate](QStringList m) { applicate = m; };
    bool chiuso = false;
    velplat::start(apriDialogo(&finestra, applica, s(), &chiuso));
    QAbstractButton* conferma = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        return (conferma = finestra.findChild<QAbstractButton*>(QStringLiteral("vel_modulo_conferma"))) != nullptr;
    }));
    auto* scelta = finestra.findChild<vl::overview::OverviewSceltaMetriche*>();
    ASSERT_NE(scelta, nullptr);
    QTest::mouseClick(scelta->riga(QStringLiteral("events")), Qt::LeftButton);
    QTest::mouseClick(conferma, Qt::LeftButton);
    // The click is handled at once; a close it started would end on posted turns, all delivered
    // here.
    veltest::processPostedEvents();
    EXPECT_FALSE(chiuso) << "with nothing ticked the dialog stays";
    EXPECT_TRUE(conferma->isVisible());
    EXPECT_FALSE(applicate);

    QTest::mouseClick(scelta->riga(QStringLiteral("bookings")), Qt::LeftButton);
    QTest::mouseClick(conferma, Qt::LeftButton);
    EXPECT_TRUE(veltest::waitUntil([&] { return chiuso; }));
    EXPECT_EQ(applicate, std::optional<QStringList>(QStringList{QStringLiteral("bookings")}));
}

} // namespace block_grafici_test
