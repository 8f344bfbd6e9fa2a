// The warp quad of an image: building it from a turned rectangle, moving corners, when it is
// usable or untouched, its mesh and its bake into pixels.
#include "vel_design_core/src/canvas/image_warp_quad.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace image_warp_quad_test {
namespace {

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

TEST(ImageWarpQuad, FromRectGivesTheCornersTurnedAboutTheCentre)
{
    const QRectF rect(0, 0, 100, 50);
    const ImageWarpQuad plain = ImageWarpQuad::fromRect(rect);
    EXPECT_EQ(plain, (ImageWarpQuad{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));

    const ImageWarpQuad turned = ImageWarpQuad::fromRect(rect, M_PI / 2);
    expectNear(turned.topLeft, {75, -25});
    expectNear(turned.topRight, {75, 75});
    expectNear(turned.bottomRight, {25, 75});
    expectNear(turned.bottomLeft, {25, -25});
}

TEST(ImageWarpQuad, WithCornerMovedChangesOnlyTheNamedCorner)
{
    const ImageWarpQuad quad = ImageWarpQuad::fromRect(QRectF(0, 0, 100, 50));
    const ImageWarpQuad moved = quad.withCornerMoved(HandleType::bottomRight, {120, 70});
    EXPECT_EQ(moved, (ImageWarpQuad{{0, 0}, {100, 0}, {120, 70}, {0, 50}}));
    for (const HandleType side : {HandleType::topCenter, HandleType::middleLeft, HandleType::rotate, HandleType::body})
        EXPECT_EQ(quad.withCornerMoved(side, {500, 500}), quad);
}

TEST(ImageWarpQuad, MatchesRectWithinHalfAUnit)
{
    const QRectF rect(10, 10, 40, 30);
    ImageWarpQuad quad = ImageWarpQuad::fromRect(rect);
    quad.topLeft += QPointF(0.5, 0); // exactly 0.5 away: still the same rectangle
    quad.bottomRight -= QPointF(0.2, 0.1);
    EXPECT_TRUE(quad.matchesRect(rect));
    quad.topRight += QPointF(0.6, 0);
    EXPECT_FALSE(quad.matchesRect(rect));
}

TEST(ImageWarpQuad, UsableFromFourUnitsEachWay)
{
    struct Case {
        double w, h;
        bool usable;
    };
    for (const Case c : {Case{10, 3.9, false}, Case{10, 4, true}, Case{3.9, 10, false}, Case{4, 4, true},
                         Case{NAN, 10, false}}) {
        const ImageWarpQuad quad = ImageWarpQuad::fromRect(QRectF(0, 0, c.w, c.h));
        EXPECT_EQ(quad.isUsable(), c.usable) << c.w << " x " << c.h;
    }
}

TEST(ImageWarpQuad, JsonIsTheEightCoordinatesInCornerOrder)
{
    EXPECT_EQ(ImageWarpQuad::fromRect(QRectF(0, 0, 10, 20)).toJson().dump(), "[0.0,0.0,10.0,0.0,10.0,20.0,0.0,20.0]");
    EXPECT_TRUE(ImageWarpQuad::fromRect(QRectF(1, 2, 3, 4)).toString().startsWith(QStringLiteral("ImageWarpQuad(")));
}

TEST(ImageWarpQuad, MeshPinsTheBitmapCornersToTheQuadCorners)
{
    const ImageWarpQuad quad{{10, 5}, {90, 15}, {80, 70}, {0, 60}};
    const raster::TriangleMesh mesh = buildImageWarpVertices(quad, QSize(64, 32));
    ASSERT_EQ(mesh.positions.size(), 81u);
    ASSERT_EQ(mesh.texCoords.size(), 81u);
    EXPECT_EQ(mesh.indices.size(), 384u);
    expectNear(mesh.positions[0], quad.topLeft, 1e-4);
    expectNear(mesh.positions[8], quad.topRight, 1e-4);
    expectNear(mesh.positions[72], quad.bottomLeft, 1e-4);
    expectNear(mesh.positions[80], quad.bottomRight, 1e-4);
    expectNear(mesh.texCoords[80], {64, 32});
    // The centre vertex is the bilinear middle of the four corners.
    expectNear(mesh.positions[40], (quad.topLeft + quad.topRight + quad.bottomRight + quad.bottomLeft) / 4, 1e-4);
    // First cell: (0, 1, 9) and (1, 10, 9).
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 9, 1, 10, 9}));
}

QImage quarters()
{
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 0));
    return image.scaled(40, 40);
}

TEST(ImageWarpQuad, BakeOfTheBitmapsOwnRectangleReproducesIt)
{
    const QImage bitmap = quarters();
    const std::optional<WarpBake> baked =
        QCoro::waitFor(bakeImageWarpQuad(ImageWarpQuad::fromRect(QRectF(30, 20, 40, 40)), bitmap));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->bounds, QRectF(30, 20, 40, 40));
    ASSERT_EQ(baked->image.size(), QSize(40, 40));
    for (const QPoint p : {QPoint(5, 5), QPoint(34, 5), QPoint(5, 34), QPoint(34, 34)})
        EXPECT_EQ(baked->image.pixel(p), bitmap.pixel(p)) << p.x() << "," << p.y();
}

TEST(ImageWarpQuad, BakeLeavesPixelsOutsideTheQuadTransparent)
{
    // A diamond: its bounds' corners lie outside it.
    const ImageWarpQuad diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    const std::optional<WarpBake> baked = QCoro::waitFor(bakeImageWarpQuad(diamond, quarters()));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->image.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(baked->image.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(baked->image.pixel(96, 96)), 0);
    EXPECT_EQ(qAlpha(baked->image.pixel(50, 50)), 255);
    // The bitmap's top-left (red) is pinned to the quad's top corner.
    EXPECT_EQ(baked->image.pixel(50, 4), qRgb(255, 0, 0));
}

TEST(ImageWarpQuad, BakeCapsTheLongestSideAndKeepsTheBounds)
{
    const std::optional<WarpBake> baked =
        QCoro::waitFor(bakeImageWarpQuad(ImageWarpQuad::fromRect(QRectF(0, 0, 5000, 2000)), quarters()));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->image.size(), QSize(4096, 1638));
    EXPECT_EQ(baked->bounds.size(), QSizeF(5000, 2000));
}

TEST(ImageWarpQuad, BakeOfAnUnusableQuadOrNoBitmapGivesNothing)
{
    EXPECT_FALSE(QCoro::waitFor(bakeImageWarpQuad(ImageWarpQuad::fromRect(QRectF(0, 0, 50, 3.9)), quarters())));
    EXPECT_FALSE(QCoro::waitFor(bakeImageWarpQuad(ImageWarpQuad::fromRect(QRectF(0, 0, 50, 50)), QImage())));
}

} // namespace
} // namespace image_warp_quad_test
} // namespace veldc::canvas
