// The offscreen layer stack: bounds, transform and clip carried into layers, colour filters,
// nesting, the memory budget and unbalanced restores.
#include "vel_design_core/src/raster/layer_stack.h"

#include "vel_design_core/src/raster/raster_error.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace veldc::raster {
namespace layer_stack_test {
namespace {

constexpr QRgb kOpaqueBlue = 0xff0000ff;
constexpr QRgb kOpaqueRed = 0xffff0000;

QRgb rawPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

QImage filled(int w, int h, QRgb premultiplied)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(premultiplied);
    return image;
}

TEST(LayerStack, BoundsLimitWhatTheLayerChanges)
{
    // An empty destination-in layer clears the backdrop, but only inside its bounds.
    QImage image = filled(10, 10, kOpaqueBlue);
    {
        LayerStack stack(image);
        stack.saveLayer(QRectF(2, 3, 4, 5), 1.0, BlendMode::DestinationIn);
        EXPECT_EQ(stack.currentImage().size(), QSize(4, 5));
        EXPECT_EQ(stack.currentOrigin(), QPoint(2, 3));
        stack.restore();
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(rawPixel(image, x, y), inside ? 0u : kOpaqueBlue) << x << "," << y;
        }
    }
}

TEST(LayerStack, LayerPainterKeepsTheTransformAndStyle)
{
    QImage image = filled(12, 12, 0);
    {
        LayerStack stack(image);
        stack.painter().translate(5, 4);
        stack.painter().setBrush(QColor(kOpaqueRed));
        stack.painter().setPen(Qt::NoPen);
        stack.saveLayer(QRectF(0, 0, 3, 2));
        EXPECT_EQ(stack.currentOrigin(), QPoint(5, 4));
        // Drawn in the same coordinates as on the target, with the brush set before.
        stack.painter().drawRect(QRectF(0, 0, 3, 2));
        stack.restore();
    }
    EXPECT_EQ(rawPixel(image, 5, 4), kOpaqueRed);
    EXPECT_EQ(rawPixel(image, 7, 5), kOpaqueRed);
    EXPECT_EQ(rawPixel(image, 4, 4), 0u);
    EXPECT_EQ(rawPixel(image, 8, 4), 0u);
    EXPECT_EQ(rawPixel(image, 5, 6), 0u);
}

TEST(LayerStack, ClipInForceAtSaveLayerCutsTheComposite)
{
    // A source-mode layer replaces the backdrop only inside the round clip.
    QImage image = filled(40, 40, kOpaqueBlue);
    {
        LayerStack stack(image);
        QPainterPath circle;
        circle.addEllipse(QPointF(20, 20), 10, 10);
        stack.painter().setClipPath(circle);
        stack.saveLayer(std::nullopt, 1.0, BlendMode::Source);
        EXPECT_EQ(stack.currentImage().size(), QSize(20, 20));
        stack.currentImage().fill(kOpaqueRed);
        stack.restore();
    }
    EXPECT_EQ(rawPixel(image, 20, 20), kOpaqueRed);
    EXPECT_EQ(rawPixel(image, 10, 10), kOpaqueBlue); // inside the layer's box, outside the circle
    EXPECT_EQ(rawPixel(image, 2, 2), kOpaqueBlue);
    // The edge is anti-aliased: somewhere on it a pixel is a mix of both.
    bool mixed = false;
    for (int x = 8; x < 12; ++x) {
        const QRgb p = rawPixel(image, x, 20);
        mixed = mixed || (qRed(p) > 0 && qBlue(p) > 0);
    }
    EXPECT_TRUE(mixed);
}

TEST(LayerStack, RectangularClipBoundsTheLayer)
{
    QImage image = filled(10, 10, kOpaqueBlue);
    {
        LayerStack stack(image);
        stack.painter().setClipRect(QRect(2, 3, 4, 2));
        stack.saveLayer(std::nullopt, 1.0, BlendMode::Clear);
        EXPECT_EQ(stack.memoryInUse(), 4 * 2 * 4);
        stack.restore();
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(rawPixel(image, x, y), inside ? 0u : kOpaqueBlue) << x << "," << y;
        }
    }
}

TEST(LayerStack, ColourFilterRunsBeforeOpacity)
{
    QImage image = filled(4, 4, 0);
    {
        LayerStack stack(image);
        stack.saveLayer(std::nullopt, 0.5, BlendMode::SourceOver, ColorMatrix::invert());
        stack.currentImage().fill(kOpaqueRed);
        stack.restore();
    }
    // Red inverted is cyan; then halved.
    EXPECT_EQ(rawPixel(image, 1, 1), qRgba(0, 128, 128, 128));
}

TEST(LayerStack, NestedLayersCompositeInOrder)
{
    QImage image = filled(6, 6, qRgba(100, 100, 100, 255));
    {
        LayerStack stack(image);
        stack.saveLayer(std::nullopt, 0.4); // a group below full opacity
        stack.currentImage().fill(qRgba(255, 255, 255, 255));
        stack.saveLayer(QRectF(0, 0, 3, 6), 1.0, BlendMode::Multiply);
        stack.currentImage().fill(qRgba(0, 0, 0, 255)); // black multiplied: black
        EXPECT_EQ(stack.depth(), 2);
        stack.restore();
        stack.restore();
    }
    // Left: black at 0.4 over grey (100 * 0.6); right: white at 0.4 over grey (102 + 60).
    EXPECT_EQ(rawPixel(image, 1, 2), qRgba(60, 60, 60, 255));
    EXPECT_EQ(rawPixel(image, 4, 2), qRgba(162, 162, 162, 255));
}

TEST(LayerStack, MemoryBudgetRefusesALayerTooMany)
{
    QImage image = filled(10, 10, 0);
    LayerStack stack(image, 10 * 10 * 4);
    stack.saveLayer(std::nullopt);
    EXPECT_EQ(stack.memoryInUse(), 400);
    EXPECT_THROW(stack.saveLayer(std::nullopt), RasterError);
    EXPECT_EQ(stack.depth(), 1);
    // A smaller layer still fits once the first is closed.
    stack.restore();
    EXPECT_EQ(stack.memoryInUse(), 0);
    stack.saveLayer(QRectF(0, 0, 5, 5));
    EXPECT_EQ(stack.memoryInUse(), 100);
    stack.restore();
}

TEST(LayerStack, BoundsOutsideTheTargetDrawNothing)
{
    QImage image = filled(8, 8, kOpaqueBlue);
    {
        LayerStack stack(image);
        stack.saveLayer(QRectF(20, 20, 5, 5), 1.0, BlendMode::Clear);
        EXPECT_EQ(stack.memoryInUse(), 0);
        stack.painter().fillRect(QRectF(0, 0, 30, 30), Qt::red);
        stack.restore();
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(rawPixel(image, x, y), kOpaqueBlue);
}

TEST(LayerStack, UnbalancedRestoreChangesNothing)
{
    QImage image = filled(3, 3, kOpaqueBlue);
    LayerStack stack(image);
    stack.restore();
    EXPECT_EQ(stack.depth(), 0);
    EXPECT_EQ(rawPixel(image, 1, 1), kOpaqueBlue);
}

TEST(LayerStack, DestructionCompositesOpenLayers)
{
    QImage image = filled(3, 3, 0);
    {
        LayerStack stack(image);
        stack.saveLayer(std::nullopt, 1.0, BlendMode::Plus);
        stack.currentImage().fill(kOpaqueRed);
    }
    EXPECT_EQ(rawPixel(image, 2, 2), kOpaqueRed);
}

TEST(LayerStack, RefusesATargetThatIsNotPremultiplied)
{
    QImage image(3, 3, QImage::Format_ARGB32);
    EXPECT_THROW(LayerStack stack(image), RasterError);
}

} // namespace
} // namespace layer_stack_test
} // namespace veldc::raster
