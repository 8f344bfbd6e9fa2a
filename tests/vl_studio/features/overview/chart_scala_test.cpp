// The charts' shared scale: nice steps, lowered baselines, grid lines, axis labels, date labels
// and the curve that never overshoots.

#include "vl_studio/features/overview/widgets/charts/panoramica_scala.h"

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace chart_scala_test {

using namespace vl;

using namespace vl::overview;

TEST(ChartScala, NiceStepIsOneTwoOrFiveTimesAPowerOfTen)
{
    const std::pair<double, double> cases[] = {{0.3, 0.5}, {1, 1}, {3, 5}, {12.5, 20}, {40, 50}, {200, 200}, {7500, 10000}, {0.02, 0.02}};
    for (const auto& [x, expected] : cases)
        EXPECT_DOUBLE_EQ(panoramicaTondo(x), expected) << x;
    EXPECT_DOUBLE_EQ(panoramicaTondo(std::numeric_limits<double>::quiet_NaN()), 10);
}

TEST(ChartScala, ScaleFromValues)
{
    const struct {
        std::vector<double> valori;
        double massimo, minimo, passo;
    } cases[] = {
        {{}, 1.0, 0.0, 0.5},
        {{0, -3}, 1.0, 0.0, 0.5},
        {{0, 1, 2}, 2.16, 0, 1}, // whole values never step below 1
        {{0, 30, 100}, 108, 0, 50},
        {{80, 90, 100}, 103.2, 60, 10}, // a high series gets a lowered baseline
        {{0.1, 0.4}, 0.432, 0, 0.1},
    };
    for (const auto& c : cases) {
        const PanoramicaScala s = panoramicaScala(c.valori);
        EXPECT_NEAR(s.massimo, c.massimo, 1e-9);
        EXPECT_NEAR(s.minimo, c.minimo, 1e-9);
        EXPECT_NEAR(s.passo, c.passo, 1e-9);
    }
    // A value that is not a number is skipped but makes the series not whole.
    const PanoramicaScala conNan = panoramicaScala({0, 1, 2, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_DOUBLE_EQ(conNan.passo, 0.5);
}

TEST(ChartScala, GridLinesFromBottomWhileBelowTop)
{
    const VelThemeData tema = AppTheme::lightTheme();
    const auto righe = panoramicaRighe(tema, {108, 0, 50});
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_DOUBLE_EQ(righe[0].valore, 0);
    EXPECT_DOUBLE_EQ(righe[0].spessore, 0.8);
    EXPECT_EQ(righe[0].colore, velBorder(tema));
    EXPECT_DOUBLE_EQ(righe[2].valore, 100);
    EXPECT_DOUBLE_EQ(righe[2].spessore, 0.6);
    EXPECT_EQ(righe[2].colore, withOpacity(velBorder(tema), 0.7));
}

TEST(ChartScala, ValueAxisNeverLabelsZeroNorBetweenGridLines)
{
    const auto formato = [](double v) { return QStringLiteral("v%1").arg(v); };
    const auto etichette = panoramicaAsse({108, 0, 50}, formato);
    ASSERT_EQ(etichette.size(), 2u);
    EXPECT_EQ(etichette[0].testo, QStringLiteral("v50"));
    EXPECT_EQ(etichette[1].testo, QStringLiteral("v100"));
    // A lowered baseline is labelled, as it is above 0.
    const auto alte = panoramicaAsse({103.2, 60, 10}, formato);
    ASSERT_EQ(alte.size(), 5u);
    EXPECT_EQ(alte.front().testo, QStringLiteral("v60"));
    EXPECT_EQ(alte.back().testo, QStringLiteral("v100"));
}

TEST(ChartScala, DateLabelsFirstMiddleLast)
{
    const auto giorni = [](int n) {
        std::vector<QDateTime> date;
        for (int i = 0; i < n; ++i)
            date.emplace_back(QDate(2025, 1, 1).addDays(i), QTime(0, 0));
        return date;
    };
    const auto indici = [](const std::vector<PanoramicaEtichettaAsse>& etichette) {
        std::vector<int> out;
        for (const auto& e : etichette)
            out.push_back(int(e.posizione));
        return out;
    };
    const auto formato = [](const QDateTime& d) { return d.toString(QStringLiteral("d/M")); };
    EXPECT_EQ(indici(panoramicaDate(giorni(30), formato)), (std::vector<int>{0, 14, 29}));
    EXPECT_EQ(indici(panoramicaDate(giorni(2), formato)), (std::vector<int>{0, 1}));
    EXPECT_EQ(indici(panoramicaDate(giorni(1), formato)), (std::vector<int>{0}));
    EXPECT_TRUE(panoramicaDate({}, formato).empty());
    EXPECT_EQ(panoramicaDate(giorni(30), formato)[1].testo, QStringLiteral("15/1"));
}

TEST(ChartScala, CurveStaysWithinEachSegment)
{
    const std::vector<QPointF> punti{{0, 100}, {10, 20}, {20, 30}, {30, 90}, {40, 90}, {50, 0}};
    const QPainterPath path = panoramicaPercorso(punti, 0.28);
    EXPECT_EQ(path.pointAtPercent(0), punti.front());
    EXPECT_EQ(path.currentPosition(), punti.back());
    // Sample densely: between two points the curve never leaves their vertical range.
    for (int k = 0; k <= 1000; ++k) {
        const QPointF p = path.pointAtPercent(k / 1000.0);
        std::size_t i = 0;
        while (i + 2 < punti.size() && p.x() > punti[i + 1].x())
            ++i;
        const double basso = std::min(punti[i].y(), punti[i + 1].y());
        const double alto = std::max(punti[i].y(), punti[i + 1].y());
        EXPECT_GE(p.y(), basso - 0.01) << p.x();
        EXPECT_LE(p.y(), alto + 0.01) << p.x();
    }
    // Smooth, not a polyline: leaving a flat stretch the curve starts level, so half-way up the
    // next segment it is still below the straight line (y 5 at x 15).
    const QPainterPath due = panoramicaPercorso({{0, 0}, {10, 0}, {20, 10}, {30, 30}}, 0.28);
    QPointF meta;
    for (int k = 0; k <= 2000; ++k) {
        const QPointF p = due.pointAtPercent(k / 2000.0);
        if (std::abs(p.x() - 15) < std::abs(meta.x() - 15))
            meta = p;
    }
    EXPECT_NEAR(meta.x(), 15, 0.1);
    EXPECT_LT(meta.y(), 4.5);
    EXPECT_GT(meta.y(), 0.5);
}

} // namespace chart_scala_test
