// The line and bar charts as a user sees them: drawn offscreen, grabbed and inspected.

#include "vl_studio/features/overview/widgets/charts/panoramica_barre.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"

#include "platform/ui/motion.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace chart_curva_test {

using namespace vl;

using namespace vl::overview;

namespace {

class ChartCurva : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        VelTheme::application()->setData(AppTheme::lightTheme());
    }
    void TearDown() override { velplat::Motion::setReducedMotion(false); }

    static std::vector<QDateTime> giorni(int n, int passo = 1)
    {
        std::vector<QDateTime> date;
        for (int i = 0; i < n; ++i)
            date.emplace_back(QDate(2025, 3, 7).addDays(i * passo), QTime(0, 0));
        return date;
    }

    static PanoramicaCurvaDati dati(std::vector<double> valori, std::optional<std::vector<double>> prima)
    {
        PanoramicaCurvaDati d;
        d.date = giorni(int(valori.size()));
        d.valori = std::move(valori);
        d.prima = std::move(prima);
        d.formato = [](double v) { return QStringLiteral("%1 pz").arg(v); };
        d.data = [](const QDateTime& g) { return g.toString(QStringLiteral("d/M")); };
        d.altezza = 200;
        d.etichettaPrima = QStringLiteral("Prima:");
        return d;
    }

    // What the screen shows: the widget's pixels over an opaque white page.
    static QImage cattura(QWidget& widget)
    {
        QImage pagina(widget.size(), QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter painter(&pagina);
        painter.drawPixmap(0, 0, widget.grab());
        return pagina;
    }

    // Shows the chart, lets its first frame and rise happen, and grabs it.
    static QImage mostra(PanoramicaCurva& chart)
    {
        chart.resize(420, 200);
        chart.show();
        EXPECT_TRUE(veltest::waitUntil([&] { return chart.primoFrameDisegnato() && chart.avanzamento() >= 1.0; }));
        return cattura(chart);
    }

    // Runs of pixels along row y (inside the plot) that differ from the row's usual colour.
    static int trattiNellaRiga(const QImage& image, int y, int da, int a)
    {
        const QRgb sfondo = image.pixel((da + a) / 2 + 3, y - 6);
        int tratti = 0;
        bool dentro = false;
        for (int x = da; x < a; ++x) {
            const QRgb p = image.pixel(x, y);
            const bool inchiostro = std::abs(qGray(p) - qGray(sfondo)) > 12;
            if (inchiostro && !dentro)
                ++tratti;
            dentro = inchiostro;
        }
        return tratti;
    }
};

} // namespace

TEST_F(ChartCurva, PreviousPeriodIsDrawnDashedOnlyWhenItMatches)
{
    // Main series high, previous period flat at 70 (between grid lines 60 and 80).
    PanoramicaCurva con(dati(std::vector<double>(8, 100), std::vector<double>(8, 70)));
    const QImage immagine = mostra(con);
    ASSERT_TRUE(con.mostraPrima());
    const QRectF area = con.areaDati();
    const int y = int(std::lround(con.yDi(70)));
    const int tratti = std::max(trattiNellaRiga(immagine, y, int(area.left()) + 10, int(area.right()) - 10),
                                trattiNellaRiga(immagine, y + 1, int(area.left()) + 10, int(area.right()) - 10));
    EXPECT_GT(tratti, 15) << "a dashed line is many short strokes";

    PanoramicaCurva senza(dati(std::vector<double>(8, 100), std::vector<double>(7, 70)));
    const QImage senzaImmagine = mostra(senza);
    EXPECT_FALSE(senza.mostraPrima());
    EXPECT_EQ(trattiNellaRiga(senzaImmagine, y, int(area.left()) + 10, int(area.right()) - 10), 0);
}

TEST_F(ChartCurva, AreaUnderTheMainLineIsTintedWithTheAccent)
{
    PanoramicaCurva chart(dati({20, 40, 60, 80, 100, 90, 95}, std::nullopt));
    const QImage immagine = mostra(chart);
    const QRgb accento = velAccent(AppTheme::lightTheme());
    const auto distanza = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(accento)) + std::abs(qGreen(p) - qGreen(accento)) + std::abs(qBlue(p) - qBlue(accento));
    };
    // Under the peak, a few pixels below the line; and the same height right of the plot.
    const int x = int(chart.areaDati().left() + chart.areaDati().width() * 4 / 6);
    const int y = int(chart.yDi(100)) + 8;
    const QRgb sotto = immagine.pixel(x, y);
    const QRgb fuori = immagine.pixel(int(chart.areaDati().right()) + 50, y);
    EXPECT_LT(distanza(sotto), distanza(fuori));
    // The main line itself is the accent.
    EXPECT_LT(distanza(immagine.pixel(x, int(std::lround(chart.yDi(100))))), 90);
}

TEST_F(ChartCurva, HoverShowsTheTooltipOfTheNearestDate)
{
    PanoramicaCurva chart(dati({5, 10, 15, 20}, std::vector<double>{1, 2, 3, 4}));
    mostra(chart);
    EXPECT_TRUE(chart.testoFumetto().isEmpty());
    // Just right of the third point: its date is the nearest.
    QTest::mouseMove(&chart, QPoint(int(chart.areaDati().width() * 2 / 3) + 5, 40));
    ASSERT_EQ(chart.selezione(), 2);
    EXPECT_EQ(chart.testoFumetto(), (QStringList{QStringLiteral("9/3"), QStringLiteral("15 pz"), QStringLiteral("Prima: 3 pz")}));
    // The tooltip box is drawn in the primary text colour.
    const QImage immagine = cattura(chart);
    const QRgb fondo = velTextPrimary(AppTheme::lightTheme());
    int pixel = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x)
            pixel += (immagine.pixel(x, y) & 0xFFFFFF) == (fondo & 0xFFFFFF);
    }
    EXPECT_GT(pixel, 600);
    QTest::mouseMove(&chart, QPoint(-5, -5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.selezione());
}

TEST_F(ChartCurva, WeeklyPointsSpanSevenDaysAndShortSeriesAreLeftOut)
{
    PanoramicaCurvaDati d = dati({3, 4, 5}, std::nullopt);
    d.date = giorni(3, 7);
    d.nome = QStringLiteral("Chat");
    d.altre = {{QStringLiteral("Corti"), {1, 2}}, {QStringLiteral("Booking"), {7, 8, 9}}};
    PanoramicaCurva chart(d);
    mostra(chart);
    EXPECT_EQ(chart.altreMostrate(), 1);
    chart.selezionaVicinoA(chart.areaDati().width() / 2);
    EXPECT_EQ(chart.testoFumetto(),
              (QStringList{QStringLiteral("8/3 – 14/3"), QStringLiteral("Chat 4 pz"), QStringLiteral("Booking 8 pz")}));
}

TEST_F(ChartCurva, LinesRiseFromTheBaselineAfterTheFirstFrame)
{
    velplat::Motion::setReducedMotion(false);
    PanoramicaCurva chart(dati({20, 40, 60}, std::nullopt));
    const double base = chart.scala().minimo;
    EXPECT_FALSE(chart.primoFrameDisegnato());
    EXPECT_EQ(chart.valoriDisegnati(), (std::vector<double>{base, base, base}));
    chart.resize(300, 200);
    chart.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return chart.primoFrameDisegnato(); }));
    ASSERT_TRUE(veltest::waitUntil([&] { return chart.avanzamento() >= 1.0; }));
    EXPECT_EQ(chart.valoriDisegnati(), (std::vector<double>{20, 40, 60}));
    // A single point spans the range 0 to 1: it sits at the left edge.
    PanoramicaCurva uno(dati({5}, std::nullopt));
    uno.resize(300, 200);
    EXPECT_DOUBLE_EQ(uno.xDi(0), uno.areaDati().left());
}

TEST_F(ChartCurva, BarsGroupedOrStacked)
{
    EXPECT_DOUBLE_EQ(PanoramicaBarre::larghezzaBarra(14, 2), 7);
    EXPECT_DOUBLE_EQ(PanoramicaBarre::larghezzaBarra(15, 1), 6);
    PanoramicaBarreDati d;
    d.date = giorni(1);
    d.serie = {{QStringLiteral("A"), {3}}, {QStringLiteral("B"), {4}}};
    d.impilate = true;
    d.formato = [](double v) { return QString::number(v); };
    d.data = [](const QDateTime& g) { return g.toString(QStringLiteral("d/M")); };
    PanoramicaBarre barre(d);
    barre.resize(300, 180);
    barre.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return barre.avanzamento() >= 1.0; }));
    EXPECT_EQ(barre.altezzeBarre(), std::vector<double>{7});
    const auto pezzi = barre.pezzi();
    ASSERT_EQ(pezzi.size(), 2u);
    EXPECT_TRUE(pezzi[0].primaSerie);
    EXPECT_NEAR(pezzi[0].rett.bottom(), barre.areaDati().bottom(), 0.01);
    EXPECT_NEAR(pezzi[0].rett.height() / (pezzi[0].rett.height() + pezzi[1].rett.height()), 3.0 / 7.0, 1e-6);
    EXPECT_DOUBLE_EQ(pezzi[0].rett.width(), 14);
    // What the user sees: the lower part in the full accent, the upper one lighter.
    const QImage immagine = cattura(barre);
    const QRgb accento = velAccent(AppTheme::lightTheme());
    EXPECT_EQ(immagine.pixel(pezzi[0].rett.center().toPoint()) & 0xFFFFFF, accento & 0xFFFFFF);
    EXPECT_NE(immagine.pixel(pezzi[1].rett.center().toPoint()), immagine.pixel(pezzi[0].rett.center().toPoint()));
    barre.selezionaVicinoA(barre.areaDati().center().x());
    EXPECT_EQ(barre.testoFumetto(), (QStringList{QStringLiteral("7/3"), QStringLiteral("A 3"), QStringLiteral("B 4")}));
}

} // namespace chart_curva_test
