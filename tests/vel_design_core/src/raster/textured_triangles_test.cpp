// Textured triangles: a checker texture with a marked corner mapped onto quads with known
// corners, seamless meshes, bilinear sampling, opacity, and drawing through the layer stack.
#include "vel_design_core/src/raster/textured_triangles.h"

#include "vel_design_core/src/raster/layer_stack.h"
#include "vel_design_core/src/raster/raster_error.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace veldc::raster {
namespace textured_triangles_test {
namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

QRgb rawPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// 4 x 4 checker, black where x + y is even, with texel (0, 0) red to mark the top-left corner.
QImage checker()
{
    QImage t(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t.setPixel(x, y, (x + y) % 2 == 0 ? kBlack : kWhite);
    t.setPixel(0, 0, kRed);
    return t;
}

// A quad as two triangles: corners top-left, top-right, bottom-right, bottom-left of the
// texture placed at the given points.
TriangleMesh quad(QPointF tl, QPointF tr, QPointF br, QPointF bl, QSizeF texture)
{
    TriangleMesh mesh;
    mesh.positions = {tl, tr, br, bl};
    mesh.texCoords = {QPointF(0, 0), QPointF(texture.width(), 0), QPointF(texture.width(), texture.height()),
                      QPointF(0, texture.height())};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

struct CornerCase {
    const char* name;
    // Where the texture's top-left, top-right, bottom-right and bottom-left land (the square
    // 10..46 on both axes, 9 px a texel, so a texel centre falls on a pixel centre).
    QPointF tl, tr, br, bl;
    // Which texel shows in the on-screen cell (0, 0) (cells of 9 px, numbered from 10, 10),
    // and how one step right and one step down on screen moves in the texture.
    QPoint texelAtFirstCell, stepRight, stepDown;
};

const CornerCase kCorners[] = {
    {"upright", {10, 10}, {46, 10}, {46, 46}, {10, 46}, {0, 0}, {1, 0}, {0, 1}},
    {"mirrored", {46, 10}, {10, 10}, {10, 46}, {46, 46}, {3, 0}, {-1, 0}, {0, 1}},
    {"upside_down", {10, 46}, {46, 46}, {46, 10}, {10, 10}, {0, 3}, {1, 0}, {0, -1}},
    // Turned a quarter clockwise: the texture's top edge runs down the right side.
    {"quarter_turn", {46, 10}, {46, 46}, {10, 46}, {10, 10}, {0, 3}, {0, -1}, {1, 0}},
};

class TexturedQuad : public testing::TestWithParam<CornerCase> {};

TEST_P(TexturedQuad, CellsShowTheTexelsOfTheMapping)
{
    const CornerCase& c = GetParam();
    const QImage texture = checker();
    QImage target = transparent(60, 60);
    drawTexturedTriangles(target, quad(c.tl, c.tr, c.br, c.bl, texture.size()), texture);
    for (int cy = 0; cy < 4; ++cy) {
        for (int cx = 0; cx < 4; ++cx) {
            const QPoint texel = c.texelAtFirstCell + c.stepRight * cx + c.stepDown * cy;
            const QRgb expected = rawPixel(texture, texel.x(), texel.y());
            // The middle pixel of a cell samples its texel exactly.
            EXPECT_EQ(rawPixel(target, 10 + cx * 9 + 4, 10 + cy * 9 + 4), expected)
                << c.name << " cell " << cx << "," << cy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, TexturedQuad, testing::ValuesIn(kCorners),
                         [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(TexturedTriangles, QuadCoversItsPixelsOnceWithoutSeams)
{
    // At half opacity a pixel drawn twice along the shared diagonal would come out darker.
    QImage texture(1, 1, QImage::Format_ARGB32_Premultiplied);
    texture.fill(kWhite);
    QImage target = transparent(40, 40);
    TriangleDrawOptions options;
    options.opacity = 0.5;
    drawTexturedTriangles(target, quad({5.3, 4.7}, {33.2, 6.1}, {30.4, 35.6}, {3.9, 31.2}, {1, 1}), texture, options);
    int covered = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int a = qAlpha(rawPixel(target, x, y));
            ASSERT_TRUE(a == 0 || a == 128) << x << "," << y << " alpha " << a;
            covered += a == 128;
        }
    }
    // The quad's area, by the shoelace formula, is about 768 pixels.
    EXPECT_NEAR(covered, 768, 25);
    EXPECT_EQ(qAlpha(rawPixel(target, 18, 18)), 128);
    EXPECT_EQ(qAlpha(rawPixel(target, 1, 1)), 0);
}

TEST(TexturedTriangles, SamplesBilinearlyBetweenTexelCentres)
{
    QImage texture(2, 1, QImage::Format_ARGB32_Premultiplied);
    texture.setPixel(0, 0, kBlack);
    texture.setPixel(1, 0, kWhite);
    QImage target = transparent(100, 4);
    drawTexturedTriangles(target, quad({0, 0}, {100, 0}, {100, 4}, {0, 4}, {2, 1}), texture);
    // Texel centres at x = 25 and 75; flat (clamped) outside them, a ramp between.
    EXPECT_EQ(rawPixel(target, 10, 2), kBlack);
    EXPECT_EQ(rawPixel(target, 90, 2), kWhite);
    EXPECT_NEAR(qRed(rawPixel(target, 50, 2)), 130, 3);
    int previous = -1;
    for (int x = 0; x < 100; ++x) {
        const int red = qRed(rawPixel(target, x, 2));
        EXPECT_GE(red, previous) << x;
        previous = red;
    }
}

TEST(TexturedTriangles, ClipRectangleStopsTheDrawing)
{
    const QImage texture = checker();
    QImage target = transparent(60, 60);
    TriangleDrawOptions options;
    options.clip = QRect(0, 0, 30, 60);
    drawTexturedTriangles(target, quad({10, 10}, {46, 10}, {46, 46}, {10, 46}, texture.size()), texture, options);
    EXPECT_EQ(rawPixel(target, 14, 14), kRed);
    EXPECT_NE(rawPixel(target, 29, 35), 0u);
    EXPECT_EQ(rawPixel(target, 30, 35), 0u);
}

TEST(TexturedTriangles, ThroughTheLayerStackFollowsTransformAndShapedClip)
{
    const QImage texture = checker();
    QImage target = transparent(100, 100);
    {
        LayerStack stack(target);
        stack.painter().translate(20, 20);
        stack.painter().scale(2, 2);
        QPainterPath circle;
        circle.addEllipse(QPointF(9, 9), 9, 9);
        stack.painter().setClipPath(circle);
        // Texture coordinates 0..4 on an 18 x 18 square, drawn at 20..56 on the target (9 px a
        // texel).
        stack.drawTriangles(quad({0, 0}, {18, 0}, {18, 18}, {0, 18}, texture.size()), texture);
    }
    EXPECT_EQ(rawPixel(target, 33, 33), kBlack); // texel (1, 1)
    EXPECT_EQ(rawPixel(target, 42, 33), kWhite); // texel (2, 1)
    EXPECT_EQ(rawPixel(target, 24, 24), 0u);     // the red corner texel lies outside the circle
    EXPECT_EQ(rawPixel(target, 10, 10), 0u);     // outside the square
    EXPECT_EQ(rawPixel(target, 60, 40), 0u);
}

TEST(TexturedTriangles, RefusesBadMeshesAndTargets)
{
    const QImage texture = checker();
    QImage target = transparent(10, 10);
    TriangleMesh outOfRange = quad({0, 0}, {5, 0}, {5, 5}, {0, 5}, texture.size());
    outOfRange.indices.push_back(7);
    outOfRange.indices.push_back(0);
    outOfRange.indices.push_back(1);
    EXPECT_THROW(drawTexturedTriangles(target, outOfRange, texture), RasterError);
    TriangleMesh mismatched = quad({0, 0}, {5, 0}, {5, 5}, {0, 5}, texture.size());
    mismatched.texCoords.pop_back();
    EXPECT_THROW(drawTexturedTriangles(target, mismatched, texture), RasterError);
    QImage straight(10, 10, QImage::Format_ARGB32);
    EXPECT_THROW(drawTexturedTriangles(straight, quad({0, 0}, {5, 0}, {5, 5}, {0, 5}, texture.size()), texture),
                 RasterError);
}

} // namespace
} // namespace textured_triangles_test
} // namespace veldc::raster
