// The metrics chart tile and its row conversion: which rows count, the names and totals a user
// reads, line or bars, the legend only for two series, and the note when nothing can be drawn;
// with the measure texts the trend tile relies on.

#include "vl_studio/features/overview/widgets/panoramica_misure.h"

#include "vl_studio/features/overview/widgets/charts/panoramica_barre.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_legenda.h"
#include "vl_studio/features/overview/widgets/overview_metric_label.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "tile_test_support.h"

#include <QLabel>

namespace tile_misure_test {

using namespace vl;

using namespace vl::overview;
using tiletest::Tessere;

namespace {

using Json = nlohmann::ordered_json;
using TileMisure = Tessere;

Json giorni(int n)
{
    Json righe = Json::array();
    for (int i = 0; i < n; ++i) {
        const QString data = QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate);
        righe.push_back({{"date", data.toStdString()}, {"input_tokens", 1000 * (i + 1)}, {"bookings", i % 3}});
    }
    return righe;
}

QStringList dettagli(const QWidget& tile)
{
    QStringList out;
    if (auto* d = tile.findChild<PanoramicaDettagli*>()) {
        for (const PanoramicaDettaglio& voce : d->voci())
            out.append(voce.etichetta + QLatin1Char('=') + voce.valore);
    }
    return out;
}

} // namespace

TEST_F(TileMisure, MeasureTextsFollowTheMeasure)
{
    const struct {
        PanoramicaMisura misura;
        QString nome;
        QString valore;
    } casi[] = {
        {PanoramicaMisura::messaggi, QStringLiteral("Chats"), panoramicaIntero(s(), 1234.5)},
        {PanoramicaMisura::appuntamenti, QStringLiteral("Bookings"), panoramicaIntero(s(), 1234.5)},
        {PanoramicaMisura::incassi, QStringLiteral("Revenue"), panoramicaEuro(s(), 1234.5)},
        {PanoramicaMisura::costoAi, QStringLiteral("AI"), panoramicaEuro(s(), 1234.5, true)},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(panoramicaNomeMisura(s(), c.misura), c.nome);
        EXPECT_EQ(panoramicaValore(s(), c.misura, 1234.5), c.valore);
    }
    EXPECT_EQ(panoramicaValore(s(), PanoramicaMisura::messaggi, 1234.5), QStringLiteral("1.235"));
    EXPECT_EQ(overviewMetricLabel(QStringLiteral("tokens_out"), s()), QStringLiteral("Out"));
    EXPECT_EQ(overviewMetricLabel(QStringLiteral("mystery"), s()), QStringLiteral("mystery"));
}

TEST_F(TileMisure, RowsWithoutAReadableDateAreSkipped)
{
    const Json righe = Json::array({
        Json{{"date", "2025-03-01"}, {"conversations", 4}, {"tokens_in", 10}},
        Json{{"date", "ieri"}, {"conversations", 99}},
        Json(7),
        Json{{"conversations", 99}},
        Json{{"date", "2025-03-03T10:30:00Z"}, {"tokens_in", "25"}},
    });
    const Json stats = {{"conversations_count", 6}};
    const auto [date, serie] = panoramicaMisureDalleRighe(
        s(), righe, {QStringLiteral("conversations"), QStringLiteral("tokens_in"), QStringLiteral("mystery")}, stats);
    ASSERT_EQ(date.size(), 2u);
    EXPECT_EQ(date[0].date(), QDate(2025, 3, 1));
    EXPECT_EQ(date[1].date(), QDate(2025, 3, 3));
    ASSERT_EQ(serie.size(), 3u);
    EXPECT_EQ(serie[0].nome, QStringLiteral("Conv"));
    EXPECT_EQ(serie[0].valori, (std::vector<double>{4, 6})) << "a row without the metric falls back on the figures";
    EXPECT_EQ(serie[1].nome, QStringLiteral("In"));
    EXPECT_EQ(serie[1].valori, (std::vector<double>{10, 25}));
    EXPECT_EQ(serie[2].nome, QStringLiteral("mystery"));
    EXPECT_EQ(serie[2].valori, (std::vector<double>{0, 0}));
}

TEST_F(TileMisure, LongPeriodsAreWeeklyAndNoMetricKeepsTheDays)
{
    const auto [settimane, serie] = panoramicaMisureDalleRighe(s(), giorni(30), {QStringLiteral("tokens_in")}, Json::object());
    ASSERT_EQ(settimane.size(), 4u);
    EXPECT_EQ(settimane.back().date(), QDate(2025, 3, 30));
    EXPECT_EQ(settimane.front().date(), QDate(2025, 3, 9));
    ASSERT_EQ(serie.size(), 1u);
    EXPECT_DOUBLE_EQ(serie[0].valori.back(), 1000.0 * (24 + 25 + 26 + 27 + 28 + 29 + 30));

    const auto [giornaliere, nessuna] = panoramicaMisureDalleRighe(s(), giorni(30), {}, Json::object());
    EXPECT_EQ(giornaliere.size(), 30u);
    EXPECT_TRUE(nessuna.empty());
}

TEST_F(TileMisure, SingleTokenMetricIsALineWithoutLegendAndAShortTotal)
{
    auto* azione = new QLabel(QStringLiteral("act"));
    PanoramicaMisure tile(QStringLiteral("Tokens"), giorni(5), {QStringLiteral("tokens_in")}, Json::object(), 150,
                          QStringLiteral("Nothing"), azione, false, false);
    EXPECT_EQ(tile.titolo()->text(), QStringLiteral("Tokens"));
    EXPECT_EQ(tile.azione(), azione);
    auto* curva = tile.findChild<PanoramicaCurva*>();
    ASSERT_NE(curva, nullptr);
    EXPECT_EQ(curva->dati().valori, (std::vector<double>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(curva->dati().nome, QStringLiteral("In"));
    EXPECT_EQ(curva->dati().formato(15000), panoramicaCorto(s(), 15000));
    EXPECT_EQ(tile.findChild<PanoramicaLegenda*>(), nullptr);
    EXPECT_EQ(tile.findChild<PanoramicaBarre*>(), nullptr);
    EXPECT_EQ(dettagli(tile), (QStringList{QStringLiteral("In=") + panoramicaCorto(s(), 15000)}));
}

TEST_F(TileMisure, TwoMetricsShowTheLegendAsLineOrBars)
{
    const QStringList metriche = {QStringLiteral("bookings"), QStringLiteral("conversations")};
    const Json stats = {{"conversations_count", 1234}};
    for (const bool barre : {false, true}) {
        PanoramicaMisure tile(std::nullopt, giorni(4), metriche, stats, 150, QStringLiteral("Nothing"), nullptr, barre, true);
        EXPECT_EQ(tile.titolo(), nullptr);
        EXPECT_NE(tile.findChild<PanoramicaLegenda*>(), nullptr);
        if (barre) {
            auto* grafico = tile.findChild<PanoramicaBarre*>();
            ASSERT_NE(grafico, nullptr);
            EXPECT_TRUE(grafico->dati().impilate);
            EXPECT_EQ(grafico->dati().serie.size(), 2u);
        } else {
            auto* curva = tile.findChild<PanoramicaCurva*>();
            ASSERT_NE(curva, nullptr);
            EXPECT_EQ(curva->dati().nome, QStringLiteral("Book"));
            ASSERT_EQ(curva->dati().altre.size(), 1u);
            EXPECT_EQ(curva->dati().altre[0].nome, QStringLiteral("Conv"));
        }
        EXPECT_EQ(dettagli(tile), (QStringList{QStringLiteral("Book=") + panoramicaIntero(s(), 0 + 1 + 2 + 0),
                                               QStringLiteral("Conv=") + panoramicaIntero(s(), 4 * 1234)}));
    }
}

TEST_F(TileMisure, NothingToDrawShowsTheEmptyText)
{
    const Json senzaDate = Json::array({Json{{"day", "2025-03-01"}, {"input_tokens", 5}}, Json{{"date", ""}}});
    const struct {
        Json righe;
        QStringList metriche;
    } casi[] = {
        {senzaDate, {QStringLiteral("tokens_in")}},
        {giorni(3), {}},
        {Json::array(), {QStringLiteral("tokens_in")}},
    };
    for (const auto& c : casi) {
        PanoramicaMisure tile(QStringLiteral("T"), c.righe, c.metriche, Json::object(), 150, QStringLiteral("Nothing"), nullptr,
                              true, false);
        auto* vuoto = qobject_cast<PanoramicaVuoto*>(tile.contenuto());
        ASSERT_NE(vuoto, nullptr);
        EXPECT_EQ(vuoto->text(), QStringLiteral("Nothing"));
        EXPECT_EQ(tile.findChild<PanoramicaGrafico*>(), nullptr);
    }
}

} // namespace tile_misure_test
