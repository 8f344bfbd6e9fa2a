// The trend tile as a user sees it: the measure it shows, the menu that switches it (and every
// view on the same holder follows), the weekly points of a long period, the caption and the
// empty state.

#include "vl_studio/features/overview/widgets/panoramica_andamento.h"

#include "platform/state/provider_container.h"
#include "platform/ui/overlay_host.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "tests/support/test_support.h"
#include "tile_test_support.h"

#include <QTest>
#include <QVBoxLayout>

namespace tile_andamento_test {

using namespace vl;

using namespace vl::overview;
using tiletest::Tessere;

namespace {

using M = PanoramicaMisura;

const PanoramicaMisuraHolder portaleMisura("test_portale_misura",
                                           [] { return std::make_unique<OverviewValueNotifier<M>>(M::appuntamenti); });

class TileAndamento : public Tessere {
protected:
    void scegliSulHolder(M misura) { m_container.readNotifier(panoramicaMisuraProvider).set(misura); }
    M holder() { return m_container.read(panoramicaMisuraProvider); }

    velplat::ProviderContainer m_container;
};

} // namespace

TEST_F(TileAndamento, ShowsTheHolderMeasureOnlyWhenOffered)
{
    const struct {
        M holder;
        std::vector<M> misure;
        M mostrata;
        QString nome;
    } casi[] = {
        {M::incassi, {M::messaggi, M::incassi}, M::incassi, QStringLiteral("Revenue")},
        {M::messaggi, {M::appuntamenti, M::incassi}, M::appuntamenti, QStringLiteral("Bookings")},
        {M::costoAi, {M::messaggi}, M::messaggi, QStringLiteral("Chats")},
    };
    for (const auto& c : casi) {
        scegliSulHolder(c.holder);
        const PanoramicaSerie dati = serie(7, 100, 0.5);
        PanoramicaAndamento tile(m_container, dati, 180, c.misure);
        EXPECT_EQ(tile.misura(), c.mostrata);
        EXPECT_EQ(tile.tastoMisura()->nome(), c.nome);
        ASSERT_NE(tile.curva(), nullptr);
        const std::vector<double>& disegnati = tile.curva()->dati().valori;
        const QList<double> attesi = dati.valori(c.mostrata);
        EXPECT_EQ(QList<double>(disegnati.begin(), disegnati.end()), attesi);
        EXPECT_EQ(holder(), c.holder) << "showing another measure never changes the holder";
        EXPECT_EQ(tile.gruppo()->titolo()->text(), QStringLiteral("Trend"));
        EXPECT_TRUE(tile.tastoMisura()->toolTip().isEmpty());
    }
}

TEST_F(TileAndamento, MenuChoiceSetsTheHolderAndEveryWatcherFollows)
{
    scegliSulHolder(M::messaggi);
    QWidget finestra;
    auto* colonna = new QVBoxLayout(&finestra);
    auto* tile = new PanoramicaAndamento(m_container, serie(7, 50), 160, {M::messaggi, M::appuntamenti, M::incassi});
    auto* altro = new PanoramicaAndamento(m_container, serie(7, 50), 160, {M::messaggi, M::incassi});
    colonna->addWidget(tile);
    colonna->addWidget(altro);
    finestra.resize(600, 700);
    finestra.show();

    auto* tasto = finestra.findChild<PanoramicaTastoMisura*>(QStringLiteral("panoramica_andamento_misura"));
    ASSERT_NE(tasto, nullptr);
    QTest::mouseClick(tile->tastoMisura(), Qt::LeftButton);
    auto* menu = finestra.findChild<QWidget*>(QStringLiteral("panoramica_andamento_menu"));
    ASSERT_NE(menu, nullptr);
    QStringList voci;
    QString corrente;
    QAbstractButton* incassi = nullptr;
    for (QAbstractButton* voce : menu->findChildren<QAbstractButton*>()) {
        voci.append(voce->text());
        EXPECT_EQ(voce->height(), 48);
        if (voce->isChecked())
            corrente = voce->text();
        if (voce->text() == QStringLiteral("Revenue"))
            incassi = voce;
    }
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Chats"), QStringLiteral("Bookings"), QStringLiteral("Revenue")}));
    EXPECT_EQ(corrente, QStringLiteral("Chats"));
    ASSERT_NE(incassi, nullptr);

    QTest::mouseClick(incassi, Qt::LeftButton);
    EXPECT_EQ(holder(), M::incassi);
    EXPECT_TRUE(veltest::waitUntil([&] { return !velplat::OverlayHost::of(&finestra)->hasPopup(); }));
    EXPECT_EQ(tile->tastoMisura()->nome(), QStringLiteral("Revenue"));
    EXPECT_EQ(altro->misura(), M::incassi) << "the other tile on the same holder follows";
    EXPECT_EQ(tile->curva()->dati().formato(1234), panoramicaEuro(s(), 1234));

    scegliSulHolder(M::appuntamenti);
    EXPECT_EQ(tile->misura(), M::appuntamenti);
    EXPECT_EQ(altro->misura(), M::messaggi) << "a measure it does not offer shows its first";
}

TEST_F(TileAndamento, OwnHolderAndNamesReplaceTheOverviewOnes)
{
    scegliSulHolder(M::incassi);
    const PanoramicaNomeMisuraFn nomi = [](M m) -> std::optional<QString> {
        if (m == M::appuntamenti)
            return QStringLiteral("Sessions");
        return std::nullopt;
    };
    PanoramicaAndamento tile(m_container, serie(5), 160, {M::incassi, M::appuntamenti}, nomi, &portaleMisura);
    EXPECT_EQ(tile.misura(), M::appuntamenti);
    EXPECT_EQ(tile.tastoMisura()->nome(), QStringLiteral("Sessions"));
    EXPECT_EQ(tile.nomeMisura(M::incassi), QStringLiteral("Revenue")) << "none falls back on the overview's name";
    m_container.readNotifier(portaleMisura).set(M::incassi);
    EXPECT_EQ(tile.misura(), M::incassi);
    EXPECT_EQ(holder(), M::incassi);
}

TEST_F(TileAndamento, EmptySeriesShowsTheNoteUntilDaysArrive)
{
    PanoramicaAndamento tile(m_container, PanoramicaSerie::vuota(), 160, {M::messaggi});
    tile.resize(500, 400);
    tile.show();
    EXPECT_TRUE(tile.vuoto()->isVisible());
    EXPECT_EQ(tile.vuoto()->text(), QStringLiteral("No trend"));
    EXPECT_EQ(tile.curva(), nullptr);
    EXPECT_FALSE(tile.didascalia()->isVisible());

    tile.setSerie(serie(3));
    EXPECT_FALSE(tile.vuoto()->isVisible());
    ASSERT_NE(tile.curva(), nullptr);
    EXPECT_TRUE(tile.curva()->isVisible());
    EXPECT_EQ(tile.curva()->objectName(), QStringLiteral("panoramica_curva"));
    EXPECT_EQ(tile.curva()->dati().valori, (std::vector<double>{1, 2, 3}));
}

TEST_F(TileAndamento, LongPeriodsBecomeWeeklyPointsWithTheirPreviousPeriod)
{
    scegliSulHolder(M::messaggi);
    PanoramicaSerie dati = serie(30);
    QList<double> prima;
    for (int i = 0; i < 30; ++i)
        prima.append(10);
    dati.prima = ValoriPerMisura{{M::messaggi, prima}};
    PanoramicaAndamento tile(m_container, dati, 160, {M::messaggi, M::incassi});

    const PanoramicaCurvaDati& curva = tile.curva()->dati();
    ASSERT_EQ(curva.date.size(), 4u);
    // Four weeks counted back from the last day: the first two days are left out.
    for (int k = 0; k < 4; ++k) {
        const int fine = 2 + 7 * (k + 1);
        double somma = 0;
        for (int i = fine - 7; i < fine; ++i)
            somma += i + 1;
        EXPECT_EQ(curva.date[std::size_t(k)].date(), QDate(2025, 3, 1).addDays(fine - 1));
        EXPECT_DOUBLE_EQ(curva.valori[std::size_t(k)], somma);
        EXPECT_DOUBLE_EQ((*curva.prima)[std::size_t(k)], 70);
    }
    EXPECT_EQ(curva.etichettaPrima, QStringLiteral("Before:"));
    tile.curva()->resize(400, 160);
    tile.curva()->selezionaVicinoA(tile.curva()->xDi(3));
    const QString intestazione = tile.curva()->testoFumetto().value(0);
    EXPECT_TRUE(intestazione.contains(QStringLiteral(" – "))) << intestazione.toStdString();

    const QString didascalia = tile.didascalia()->text();
    const auto picco = dati.picco(M::messaggi);
    EXPECT_EQ(didascalia, QStringLiteral("avg %1 · peak %2 %3 · dashed")
                              .arg(panoramicaIntero(s(), dati.media(M::messaggi)), panoramicaIntero(s(), picco->second),
                                   panoramicaData(s(), picco->first.startOfDay())));

    // Revenue has no previous values: no dashed line, the note about it stays as the period has one.
    scegliSulHolder(M::incassi);
    EXPECT_FALSE(tile.curva()->dati().prima.has_value());
    EXPECT_FALSE(tile.didascalia()->text().contains(QStringLiteral("peak"))) << "no day above 0, no peak";
    EXPECT_TRUE(tile.didascalia()->text().endsWith(QStringLiteral("dashed")));
}

TEST_F(TileAndamento, AiCostAxisAndTooltipInEuros)
{
    scegliSulHolder(M::costoAi);
    PanoramicaAndamento tile(m_container, serie(7, 0, 1.5), 160, {M::costoAi});
    const PanoramicaCurvaDati& curva = tile.curva()->dati();
    EXPECT_EQ(curva.formatoAsse(0.5), QStringLiteral("0,50 €"));
    EXPECT_EQ(curva.formatoAsse(12), QStringLiteral("12 €"));
    EXPECT_TRUE(curva.formato(3).contains(QStringLiteral("3,00"))) << curva.formato(3).toStdString();
    EXPECT_EQ(curva.formato(3), panoramicaEuro(s(), 3, true));
    EXPECT_FALSE(tile.didascalia()->text().contains(QStringLiteral("dashed")));


    scegliSulHolder(M::messaggi);
    PanoramicaAndamento conteggi(m_container, serie(7), 160, {M::messaggi});
    EXPECT_EQ(conteggi.curva()->dati().formatoAsse(12), QStringLiteral("12"));
    EXPECT_EQ(tile.misura(), M::costoAi);
}

} // namespace tile_andamento_test
