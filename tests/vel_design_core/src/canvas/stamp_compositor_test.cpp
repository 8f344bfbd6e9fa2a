// The stamp compositor against QPainter drawing the same stamp (tinted tip, smooth and
// anti-aliased drawImage): sizes from a few pixels to up-scaled tips, turned and straight,
// fractional positions, scaled and translated painters, partial opacity over paint; and the
// painters it must leave to QPainter.

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/canvas/stamp_compositor.h"
#include "vel_design_core/src/stamp_render_policy.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>

namespace veldc::canvas {
namespace stamp_compositor_test {
namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

struct Case {
    const char* name;
    int tipSide;
    bool grainTip;
    QPointF at;
    double rotation;
    double half;
    double opacity;
    QTransform world;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

QImage paper()
{
    // Half transparent, half coloured, so blending over paint is covered too.
    QImage image(96, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(0, 36, 96, 36), QColor(30, 120, 200, 180));
    return image;
}

QImage tipOf(const Case& c)
{
    return c.grainTip ? BrushTips::grain(c.tipSide, 1.2) : BrushTips::softCircle(c.tipSide, 0.5);
}

const QColor kColor(200, 40, 60);

// Three stamps in a row, as a stroke lays them, through QPainter.
QImage withQPainter(const Case& c)
{
    QImage image = paper();
    QPainter p(&image);
    p.setWorldTransform(c.world);
    const QImage tip = tipOf(c);
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(c.at + QPointF(i * c.half * 0.7, i * 0.37));
        if (c.rotation != 0)
            p.rotate((c.rotation + i * 0.1) * kRadToDeg);
        drawTintedStampImageRect(p, QRectF(-c.half, -c.half, 2 * c.half, 2 * c.half), tip, kColor, false, c.opacity,
                                 QRectF(tip.rect()), StampPaint{});
        p.restore();
    }
    return image;
}

QImage withCompositor(const Case& c)
{
    QImage image = paper();
    QPainter p(&image);
    p.setWorldTransform(c.world);
    const QImage tip = tipOf(c);
    for (int i = 0; i < 3; ++i) {
        const double rotation = c.rotation == 0 ? 0.0 : c.rotation + i * 0.1;
        EXPECT_TRUE(StampCompositor::drawTurnedTip(p, tip, c.at + QPointF(i * c.half * 0.7, i * 0.37), rotation,
                                                   c.half, kColor, c.opacity));
    }
    return image;
}

class StampCompositorMatchesQPainter : public ::testing::TestWithParam<Case> {};

TEST_P(StampCompositorMatchesQPainter, SamePixels)
{
    const QImage expected = withQPainter(GetParam());
    const QImage actual = withCompositor(GetParam());
    int largest = 0;
    int differing = 0;
    int painted = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (e != paper().pixel(x, y))
                ++painted;
            const int d = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                    std::abs(qBlue(a) - qBlue(e)), std::abs(qAlpha(a) - qAlpha(e))});
            largest = std::max(largest, d);
            differing += d > 0 ? 1 : 0;
        }
    EXPECT_GT(painted, 0);
    // The raster engine switches between 8-bit and 4-bit bilinear weights by where its SIMD
    // blocks of a span fall, and measures edge coverage its own way: a unit or two on some
    // pixels, never a visible change.
    EXPECT_LE(largest, 2) << differing << " of " << painted << " painted pixels differ";
    EXPECT_LE(differing, painted / 4 + 2) << "largest difference " << largest;
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, StampCompositorMatchesQPainter,
    ::testing::Values(Case{"tiny", 8, false, {20.3, 20.6}, 0, 4, 1, {}},
                      Case{"tipSizeStraight", 32, false, {30, 30}, 0, 16, 1, {}},
                      Case{"tipSizeFractional", 32, false, {30.25, 41.7}, 0, 16, 1, {}},
                      Case{"halfTurn", 32, false, {40.4, 30.1}, 3.14159265358979323846, 16, 1, {}},
                      Case{"turned", 48, false, {35.6, 33.2}, 0.7, 11, 0.8, {}},
                      Case{"downscaledGrain", 64, true, {30.5, 40.5}, 1.3, 10, 0.6, {}},
                      Case{"upscaled", 16, false, {40, 36}, 0.2, 20, 1, {}},
                      Case{"faint", 48, false, {30.9, 36.2}, 0, 14, 0.05, {}},
                      Case{"scaledPainter", 48, false, {15.2, 14.8}, 0.4, 8, 0.9, QTransform::fromScale(2.5, 2.5)},
                      Case{"translatedPainter", 32, true, {10.5, 6.2}, 0, 12, 1, QTransform::fromTranslate(20.5, 25)},
                      Case{"pastTheEdge", 48, false, {2, 70}, 0.3, 16, 1, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StampCompositor, LeavesPaintersItCannotServeToQPainter)
{
    const QImage tip = BrushTips::softCircle(16, 0.5);
    QImage rgba(32, 32, QImage::Format_RGBA8888);
    rgba.fill(Qt::transparent);
    QImage premultiplied(32, 32, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(Qt::transparent);
    const QImage untouched = premultiplied;

    QPainter other(&rgba);
    EXPECT_FALSE(StampCompositor::drawTurnedTip(other, tip, {16, 16}, 0, 8, kColor, 1));
    other.end();

    QPainter p(&premultiplied);
    p.setOpacity(0.5);
    EXPECT_FALSE(StampCompositor::drawTurnedTip(p, tip, {16, 16}, 0, 8, kColor, 1));
    p.setOpacity(1);
    p.setClipPath([] {
        QPainterPath path;
        path.addEllipse(QRectF(4, 4, 20, 20));
        return path;
    }());
    EXPECT_FALSE(StampCompositor::drawTurnedTip(p, tip, {16, 16}, 0, 8, kColor, 1));
    p.setClipping(false);
    EXPECT_FALSE(StampCompositor::drawTurnedTip(p, tip.convertToFormat(QImage::Format_ARGB32), {16, 16}, 0, 8,
                                                kColor, 1));
    p.end();
    EXPECT_EQ(premultiplied, untouched);
}

TEST(StampCompositor, KeepsToARectangularClip)
{
    const QImage tip = BrushTips::softCircle(32, 0.5);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setClipRect(QRect(0, 0, 20, 40));
    EXPECT_TRUE(StampCompositor::drawTurnedTip(p, tip, {20, 20}, 0, 16, kColor, 1));
    p.end();
    EXPECT_GT(qAlpha(image.pixel(18, 20)), 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
}

} // namespace
} // namespace stamp_compositor_test
} // namespace veldc::canvas
