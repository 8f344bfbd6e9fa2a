// Measure drawing (ends, width limits, where the label goes) and perspective guide lines.
#include "vel_design_core/src/canvas/misura.h"
#include "vel_design_core/src/canvas/prospettiva_guide.h"

#include "vel_design_core/src/canvas/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace misura_test {
namespace {

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

QImage drawn(const std::vector<QPointF>& points, const std::optional<QString>& label, double width)
{
    QImage image = newCanvasImage(QSize(200, 200));
    QPainter p(&image);
    disegnaMisura(p, points, QColor(Qt::black), label, width);
    return image;
}

bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

TEST(Misura, WidthIsClamped)
{
    EXPECT_DOUBLE_EQ(larghezzaMisura(40), 16);
    EXPECT_DOUBLE_EQ(larghezzaMisura(0.2), 0.6);
    EXPECT_DOUBLE_EQ(larghezzaMisura(5), 5);
}

TEST(Misura, OnePointDrawsNothing)
{
    EXPECT_TRUE(blank(drawn({{50, 50}}, QStringLiteral("x"), 2)));
}

TEST(Misura, EndsCarryTicksAcrossTheLine)
{
    // Width 2: ticks reach 0.8 × 2 + 5 = 6.6 across the line at each end.
    const QImage image = drawn({{50, 100}, {150, 100}}, std::nullopt, 2);
    EXPECT_GT(alphaAt(image, 100, 100), 200) << "the line";
    EXPECT_GT(alphaAt(image, 50, 95), 100) << "tick at the start";
    EXPECT_GT(alphaAt(image, 150, 105), 100) << "tick at the end";
    EXPECT_EQ(alphaAt(image, 100, 95), 0) << "no tick in the middle";
    EXPECT_EQ(alphaAt(image, 50, 90), 0) << "ticks end at 6.6";
}

TEST(Misura, RepeatedLastPointLosesOnlyItsEndMark)
{
    const QImage image = drawn({{50, 100}, {100, 100}, {150, 100}, {150, 100}}, std::nullopt, 2);
    EXPECT_GT(alphaAt(image, 50, 95), 100);
    EXPECT_EQ(alphaAt(image, 150, 95), 0);
}

TEST(Misura, LabelPillSide)
{
    const QSizeF text(40, 14);
    const double w = 2;
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        QPointF centre;
    };
    const double up = w + 6 + (14 + 6) / 2.0;
    const double right = w + 6 + (40 + 14) / 2.0;
    const std::vector<Case> cases = {
        {"horizontal: above the midpoint", {{0, 0}, {100, 0}}, {50, -up}},
        {"right to left: still above", {{100, 0}, {0, 0}}, {50, -up}},
        {"vertical: to the right", {{0, 0}, {0, 100}}, {right, 50}},
        {"closed path: above the middle point", {{0, 0}, {50, 50}, {0, 0}}, {50, 50 - up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pill = pillolaDellaMisura(c.points, w, text);
        ASSERT_TRUE(pill.has_value());
        EXPECT_NEAR(pill->center().x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(pill->center().y(), c.centre.y(), 1e-9);
        EXPECT_DOUBLE_EQ(pill->width(), 54);
        EXPECT_DOUBLE_EQ(pill->height(), 20);
    }
}

TEST(Misura, EmptyLabelDrawsNoPill)
{
    const QImage withLabel = drawn({{50, 150}, {150, 150}}, QStringLiteral("12.5 cm"), 2);
    const QImage empty = drawn({{50, 150}, {150, 150}}, QString(), 2);
    EXPECT_GT(alphaAt(withLabel, 100, 130), 0) << "the pill above the line";
    EXPECT_EQ(alphaAt(empty, 100, 130), 0);
}

TEST(ProspettivaGuide, ParallelsFanAndProjection)
{
    const auto lines = parallele(QSizeF(300, 400), 0, 25);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NEAR(lines[10].p1().y(), 200, 1e-9) << "the middle line crosses the centre";
    EXPECT_NEAR(lines[10].length(), 500, 1e-9);
    EXPECT_NEAR(lines[0].p1().y(), 200 - 250, 1e-9);

    const auto rays = fascioDelPunto(QPointF(10, 20), QSizeF(100, 50));
    ASSERT_EQ(rays.size(), 24u);
    EXPECT_NEAR(rays[0].p2().x(), 10 + 450, 1e-9);
    EXPECT_NEAR(rays[0].p2().y(), 20, 1e-9);
    EXPECT_NEAR(rays[6].p2().x(), 10, 1e-9);
    EXPECT_NEAR(rays[6].p2().y(), 20 + 450, 1e-9) << "the seventh ray points down";

    const QPointF onGuide = sullaGuida(QPointF(5, 7), QPointF(40, 90), 0);
    EXPECT_DOUBLE_EQ(onGuide.x(), 40);
    EXPECT_DOUBLE_EQ(onGuide.y(), 7);
}

} // namespace
} // namespace misura_test
} // namespace veldc::canvas
