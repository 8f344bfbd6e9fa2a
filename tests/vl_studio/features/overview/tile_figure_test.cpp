// The revenue, AI cost and client funnel tiles: the totals, detail lines, shares and the notes
// a user reads when there is nothing to show.

#include "vl_studio/features/overview/widgets/panoramica_clienti.h"
#include "vl_studio/features/overview/widgets/panoramica_costo_ai.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_incassi.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "tile_test_support.h"

namespace tile_figure_test {

using namespace vl;

using namespace vl::overview;
using tiletest::Tessere;

namespace {

using M = PanoramicaMisura;
using Json = nlohmann::ordered_json;
using TileFigure = Tessere;

QString testo(QWidget* widget)
{
    auto* t = qobject_cast<VelTesto*>(widget);
    return t ? t->text() : QString();
}

QStringList righe(const QWidget& tile)
{
    QStringList out;
    if (auto* dettagli = tile.findChild<PanoramicaDettagli*>()) {
        for (const PanoramicaDettaglio& voce : dettagli->voci())
            out.append(voce.etichetta + QLatin1Char('=') + voce.valore);
    }
    return out;
}

} // namespace

TEST_F(TileFigure, RevenueTotalsNetAndBestDay)
{
    PanoramicaSerie dati = serie(4);
    dati.incassiPresenti = true;
    dati.perMisura[M::incassi] = {100, 250.4, 0, 250.4};
    dati.costi = 120;
    PanoramicaIncassi tile(dati);
    EXPECT_EQ(tile.titolo()->text(), QStringLiteral("Revenue"));
    EXPECT_EQ(testo(tile.azione()), panoramicaEuro(s(), 600.8));
    EXPECT_EQ(testo(tile.azione()), QStringLiteral("601") + QChar(0x00A0) + QStringLiteral("€"));
    EXPECT_EQ(righe(tile), (QStringList{
                               QStringLiteral("Costs=") + panoramicaEuro(s(), 120),
                               QStringLiteral("Net=") + panoramicaEuro(s(), 480.8),
                               QStringLiteral("Daily=") + panoramicaEuro(s(), 150.2),
                               QStringLiteral("Best %1=").arg(panoramicaData(s(), QDate(2025, 3, 2).startOfDay())) +
                                   panoramicaEuro(s(), 250.4),
                           }));
}

TEST_F(TileFigure, RevenueZeroIsShownButMissingRevenueIsANote)
{
    PanoramicaSerie zero = serie(3);
    zero.incassiPresenti = true;
    zero.costi = 40;
    PanoramicaIncassi tile(zero);
    EXPECT_EQ(testo(tile.azione()), panoramicaEuro(s(), 0));
    const QStringList voci = righe(tile);
    ASSERT_EQ(voci.size(), 3) << "no best day when every day is 0";
    EXPECT_EQ(voci[1], QStringLiteral("Net=") + panoramicaEuro(s(), -40));

    PanoramicaIncassi assente(serie(3));
    EXPECT_EQ(assente.azione(), nullptr);
    EXPECT_EQ(testo(assente.contenuto()), QStringLiteral("No revenue"));
    EXPECT_TRUE(righe(assente).isEmpty());
}

TEST_F(TileFigure, AiCostMergesSourcesThatReadTheSame)
{
    PanoramicaSerie dati = serie(2, 0, 3.25);
    dati.costoAiDollari = 7.1;
    dati.fontiCostoAi = {{QStringLiteral("chat"), 0.4}, {QStringLiteral("image"), 0.35}, {QStringLiteral("vision"), 0.15},
                         {QStringLiteral("weird"), 0.1}};
    PanoramicaCostoAi tile(dati);
    EXPECT_EQ(tile.titolo()->text(), QStringLiteral("AI"));
    EXPECT_EQ(testo(tile.azione()), panoramicaEuro(s(), 6.5, true));
    auto* composizione = tile.findChild<PanoramicaComposizione*>();
    ASSERT_NE(composizione, nullptr);
    EXPECT_EQ(composizione->testiLegenda(),
              (QStringList{QStringLiteral("Images 50%"), QStringLiteral("Chat 40%"), QStringLiteral("Misc 10%")}));
    EXPECT_EQ(righe(tile), (QStringList{QStringLiteral("Daily=") + panoramicaEuro(s(), 3.25, true),
                                        QStringLiteral("Provider=") + panoramicaDollari(s(), 7.1)}));
}

TEST_F(TileFigure, AiCostEmptyOnlyWithoutAnyCost)
{
    PanoramicaCostoAi vuoto(serie(3));
    EXPECT_EQ(vuoto.azione(), nullptr);
    EXPECT_EQ(testo(vuoto.contenuto()), QStringLiteral("No AI"));

    PanoramicaSerie soloDollari = serie(3);
    soloDollari.costoAiDollari = 2;
    PanoramicaCostoAi tile(soloDollari);
    EXPECT_EQ(testo(tile.azione()), QStringLiteral("0,00") + QChar(0x00A0) + QStringLiteral("€"));
    EXPECT_EQ(tile.findChild<PanoramicaComposizione*>(), nullptr) << "no sources, no composition";
    EXPECT_EQ(righe(tile).value(1), QStringLiteral("Provider=") + panoramicaDollari(s(), 2));
}

TEST_F(TileFigure, FunnelSharesInOrderWithOtherClamped)
{
    const struct {
        Json dati;
        bool totale, fantasmi, prenotati;
        QString azione;
        QStringList legenda;
        QStringList dettagli;
    } casi[] = {
        {{{"total", 10}, {"ghost", 3}, {"booked", 4}}, true, true, true, QStringLiteral("10"),
         {QStringLiteral("Booked 40%"), QStringLiteral("Ghost 30%"), QStringLiteral("Other 30%")},
         {QStringLiteral("Booked=4 · 40%"), QStringLiteral("Ghost=3 · 30%"), QStringLiteral("Other=3 · 30%")}},
        {{{"total", "10"}, {"ghost", 8}, {"booked", 5}}, false, true, true, QString(),
         {QStringLiteral("Booked 50%"), QStringLiteral("Ghost 80%"), QStringLiteral("Other 0%")},
         {QStringLiteral("Booked=5 · 50%"), QStringLiteral("Ghost=8 · 80%"), QStringLiteral("Other=0 · 0%")}},
        {{{"total", 3}, {"ghost", 1}, {"booked", 1}}, true, false, true, QStringLiteral("3"),
         {QStringLiteral("Booked 33%"), QStringLiteral("Other 33%")},
         {QStringLiteral("Booked=1 · 33%"), QStringLiteral("Other=1 · 33%")}},
    };
    for (const auto& c : casi) {
        PanoramicaClienti tile(c.dati, c.totale, c.fantasmi, c.prenotati);
        ASSERT_NE(tile.gruppo(), nullptr);
        EXPECT_EQ(tile.gruppo()->titolo()->text(), QStringLiteral("Clients"));
        EXPECT_EQ(testo(tile.gruppo()->azione()), c.azione);
        auto* composizione = tile.findChild<PanoramicaComposizione*>();
        ASSERT_NE(composizione, nullptr);
        EXPECT_EQ(composizione->testiLegenda(), c.legenda);
        EXPECT_EQ(righe(tile), c.dettagli);
    }
}

TEST_F(TileFigure, FunnelWithoutClientsIsNothing)
{
    for (const Json& dati : {Json{{"total", 0}, {"ghost", 2}}, Json{{"total", "tanti"}, {"booked", 1}}, Json::object(),
                             Json{{"total", -4}}}) {
        PanoramicaClienti tile(dati, true, true, true);
        EXPECT_EQ(tile.gruppo(), nullptr) << dati.dump();
        EXPECT_TRUE(tile.findChildren<QWidget*>().isEmpty());
        EXPECT_EQ(tile.sizeHint().height(), 0);
    }
}

} // namespace tile_figure_test
