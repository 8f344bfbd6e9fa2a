// Deformation grids: the even grid, the smooth surface through the points, picking and moving
// points, mirroring, the mesh and the bake, the wrap round a limb, and the drawing of the
// grid's handles and of the sculpt brush.
#include "vel_design_core/src/canvas/griglia_deformazione.h"

#include <QPainter>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace griglia_deformazione_test {
namespace {

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

TEST(GrigliaDeformazione, EvenGridAndItsSurfacePassThroughThePoints)
{
    const GrigliaDeformazione g = GrigliaDeformazione::dalRettangolo(QRectF(0, 0, 100, 100));
    ASSERT_EQ(g.points.size(), 25u);
    EXPECT_EQ(g.points[1], QPointF(25, 0));
    EXPECT_EQ(g.points[5], QPointF(0, 25));
    expectNear(g.puntoA(0.5, 0.5), {50, 50});
    expectNear(g.puntoA(1, 1), {100, 100});
    expectNear(g.puntoA(-3, 7), {0, 100}); // parameters are clamped
    // Away from the border cells an even grid is a flat surface: parameters map linearly.
    expectNear(g.puntoA(0.3, 0.6), {30, 60}, 1e-9);
    EXPECT_EQ(g.contorno(), QRectF(0, 0, 100, 100));
}

TEST(GrigliaDeformazione, MovingOnePointBendsOnlyTheTwoCellsAroundIt)
{
    const GrigliaDeformazione flat = GrigliaDeformazione::dalRettangolo(QRectF(0, 0, 100, 100));
    const GrigliaDeformazione bent = flat.conPuntoSpostato(0 * 5 + 0, QPointF(-20, -10));
    EXPECT_NE(bent, flat);
    EXPECT_EQ(bent.points[0], QPointF(-20, -10));
    // The corner's support reaches two cells (u, v below 0.5).
    EXPECT_NE(bent.puntoA(0.3, 0.1), flat.puntoA(0.3, 0.1));
    for (const QPointF uv : {QPointF(0.6, 0.1), QPointF(0.1, 0.6), QPointF(0.9, 0.9)})
        EXPECT_EQ(bent.puntoA(uv.x(), uv.y()), flat.puntoA(uv.x(), uv.y())) << uv.x() << "," << uv.y();
    // The surface can bulge past the points, and the outline follows it.
    EXPECT_LT(bent.contorno().left(), 0);
}

TEST(GrigliaDeformazione, NearestPointPrefersTheLaterIndexOnATie)
{
    const GrigliaDeformazione g{2, 2, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
    EXPECT_EQ(g.puntoVicino({5, 0}, 6), 1); // points 0 and 1 both 5 away
    EXPECT_EQ(g.puntoVicino({1, 9}, 3), 2);
    EXPECT_EQ(g.puntoVicino({5, 5}, 7.1), 3); // all four 7.07 away
    EXPECT_FALSE(g.puntoVicino({5, 5}, 7));
}

TEST(GrigliaDeformazione, FlipsReindexThePoints)
{
    const GrigliaDeformazione g = GrigliaDeformazione::dalRettangolo(QRectF(0, 0, 40, 20), 3, 2);
    EXPECT_EQ(grigliaConRibaltamento(g, false, false), g);
    const GrigliaDeformazione x = grigliaConRibaltamento(g, true, false);
    EXPECT_EQ(x.points[0], g.points[2]);
    EXPECT_EQ(x.points[3], g.points[5]);
    const GrigliaDeformazione both = grigliaConRibaltamento(g, true, true);
    EXPECT_EQ(both.points[0], g.points[5]);
    EXPECT_EQ(both.points[5], g.points[0]);
}

TEST(GrigliaDeformazione, MeshSubdividesEachCellUpToEightTimes)
{
    struct Case {
        int side;
        std::size_t vertices;
    };
    for (const Case c : {Case{2, 9 * 9}, Case{5, 33 * 33}, Case{33, 129 * 129}, Case{129, 129 * 129}}) {
        const GrigliaDeformazione g = GrigliaDeformazione::dalRettangolo(QRectF(0, 0, 100, 100), c.side, c.side);
        const raster::TriangleMesh mesh = verticiGrigliaDeformazione(g, QSize(50, 40));
        EXPECT_EQ(mesh.positions.size(), c.vertices) << c.side;
        const std::size_t side = static_cast<std::size_t>(std::sqrt(double(c.vertices)));
        EXPECT_EQ(mesh.indices.size(), 6 * (side - 1) * (side - 1)) << c.side;
        EXPECT_EQ(mesh.texCoords.back(), QPointF(50, 40));
        expectNear(mesh.positions.back(), {100, 100}, 1e-4);
    }
}

TEST(GrigliaDeformazione, BakeOfAFlatGridSpansItsOutline)
{
    QImage bitmap(20, 10, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(qRgb(10, 120, 200));
    const auto baked =
        QCoro::waitFor(cuociGrigliaDeformazione(GrigliaDeformazione::dalRettangolo(QRectF(5, 5, 60, 30)), bitmap));
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->bounds, QRectF(5, 5, 60, 30));
    ASSERT_EQ(baked->image.size(), QSize(60, 30));
    EXPECT_EQ(baked->image.pixel(30, 15), qRgb(10, 120, 200));

    const auto thin =
        QCoro::waitFor(cuociGrigliaDeformazione(GrigliaDeformazione::dalRettangolo(QRectF(0, 0, 60, 3)), bitmap));
    EXPECT_FALSE(thin);
}

TEST(GrigliaDeformazione, WrapKeepsTheOuterColumnsOnTheEdgesAndLowersThem)
{
    const QRectF rect(0, 0, 200, 100);
    EXPECT_EQ(avvolgiSulCorpo(rect, ParteDelCorpo::avambraccio, 0), GrigliaDeformazione::dalRettangolo(rect));
    const GrigliaDeformazione flat = GrigliaDeformazione::dalRettangolo(rect);
    const GrigliaDeformazione wrap = avvolgiSulCorpo(rect, ParteDelCorpo::avambraccio, 1);
    ASSERT_EQ(wrap.points.size(), 25u);
    for (int row = 0; row < 5; ++row) {
        expectNear(wrap.points[row * 5 + 2], flat.points[row * 5 + 2]); // centre column unmoved
        expectNear(wrap.points[row * 5 + 0], flat.points[row * 5 + 0] + QPointF(0, 6));
        expectNear(wrap.points[row * 5 + 4], flat.points[row * 5 + 4] + QPointF(0, 6));
    }
    // The inner columns crowd towards the edges like a cylinder seen from the front.
    EXPECT_LT(wrap.points[1].x(), flat.points[1].x());
    EXPECT_GT(wrap.points[3].x(), flat.points[3].x());
    // A thigh's arc is flatter than a forearm's.
    EXPECT_GT(avvolgiSulCorpo(rect, ParteDelCorpo::coscia, 1).points[1].x(), wrap.points[1].x());
}

int paintedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

QImage drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    p.end();
    return image;
}

TEST(GrigliaDeformazione, HandlesShowForUpToFortyNinePoints)
{
    const QImage seven = drawn([](QPainter& p) {
        disegnaManiglieGriglia(p, GrigliaDeformazione::dalRettangolo(QRectF(20, 20, 160, 160), 7, 7));
    });
    EXPECT_EQ(seven.pixel(20, 20), qRgb(255, 255, 255)); // a white handle on each point
    EXPECT_GT(qAlpha(seven.pixel(100, 20)), 0);           // a line along the top row
    const QImage eight = drawn([](QPainter& p) {
        disegnaManiglieGriglia(p, GrigliaDeformazione::dalRettangolo(QRectF(20, 20, 160, 160), 8, 7));
    });
    EXPECT_EQ(paintedPixels(eight), 0);
}

TEST(GrigliaDeformazione, SculptCircleIsADiscWithEighteenDashes)
{
    EXPECT_EQ(paintedPixels(drawn([](QPainter& p) { disegnaCerchioModella(p, {{100, 100}, 0}); })), 0);
    const QImage circle = drawn([](QPainter& p) { disegnaCerchioModella(p, {{100, 100}, 50}); });
    EXPECT_GT(qAlpha(circle.pixel(100, 100)), 0);
    EXPECT_LT(qAlpha(circle.pixel(100, 100)), 40); // faint fill
    // Count dashes along the ring: dark samples in runs.
    int dashes = 0;
    bool inDash = false;
    for (int i = 0; i < 720; ++i) {
        const double a = (i + 0.5) * M_PI / 360;
        const QPoint at(int(std::floor(100 + 50 * std::cos(a))), int(std::floor(100 + 50 * std::sin(a))));
        const bool dark = qAlpha(circle.pixel(at)) > 120;
        if (dark && !inDash)
            ++dashes;
        inDash = dark;
    }
    EXPECT_EQ(dashes, 18);
}

} // namespace
} // namespace griglia_deformazione_test
} // namespace veldc::canvas
