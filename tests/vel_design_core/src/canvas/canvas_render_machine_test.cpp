// Machine strokes: blurred needle impacts with halo, core, rim and blow-out haze.
#include "stroke_test_support.h"

#include "vel_design_core/src/canvas/canvas_render_strokes.h"

namespace veldc::canvas {
namespace canvas_render_machine_test {
namespace {

using testing::alphaAt;
using testing::paintedPixels;

QImage paintMachine(const std::vector<MachineDot>& dots, QColor ink = QColor(20, 20, 30))
{
    QImage image = newCanvasImage({80, 80});
    Canvas canvas(image);
    DesignCanvasPainter painter(0, Qt::transparent, {}, 37.8);
    CanvasRenderStrokes::drawMachineStroke(painter, canvas, MachineStroke(dots, ink));
    return image;
}

MachineDot dot(double x, double y, double r, bool blowout = false, double speed = 0)
{
    MachineDot d;
    d.position = QPointF(x, y);
    d.radius = r;
    d.opacity = 0.9;
    d.blowout = blowout;
    d.speed = speed;
    return d;
}

TEST(MachineStroke, NoDotsDrawNothing)
{
    EXPECT_EQ(paintedPixels(paintMachine({})), 0);
}

TEST(MachineStroke, DotHasADarkCoreAndASoftHalo)
{
    const QImage image = paintMachine({dot(40, 40, 4)});
    EXPECT_GT(alphaAt(image, 40, 40), 220);
    EXPECT_GT(alphaAt(image, 44, 40), 0);
    EXPECT_LT(alphaAt(image, 45, 40), alphaAt(image, 40, 40));
    EXPECT_EQ(alphaAt(image, 60, 40), 0);
}

TEST(MachineStroke, BlowOutSpreadsAPaleHazeFarAround)
{
    const QImage plain = paintMachine({dot(40, 40, 2)});
    const QImage blown = paintMachine({dot(40, 40, 2, true)});
    EXPECT_EQ(alphaAt(plain, 52, 40), 0);
    EXPECT_GT(alphaAt(blown, 52, 40), 0);
    EXPECT_GT(paintedPixels(blown), 4 * paintedPixels(plain));
}

TEST(MachineStroke, FastDotsAreGreyerAndLighter)
{
    const QImage slow = paintMachine({dot(40, 40, 4, false, 100)}, QColor(220, 20, 20));
    const QImage fast = paintMachine({dot(40, 40, 4, false, 700)}, QColor(220, 20, 20));
    const QColor s = slow.pixelColor(40, 40);
    const QColor f = fast.pixelColor(40, 40);
    EXPECT_GT(s.alpha(), f.alpha());
    EXPECT_GT(s.hslSaturation(), f.hslSaturation());
}

TEST(MachineFilters, KeyedByTenthsClampedAndBounded)
{
    EXPECT_NEAR(CanvasRenderStrokes::haloFilter(100)->sigma, 12, 1e-12);
    EXPECT_NEAR(CanvasRenderStrokes::coreFilter(100)->sigma, 3, 1e-12);
    EXPECT_NEAR(CanvasRenderStrokes::haloFilter(0.01)->sigma, 0.3, 1e-12);
    EXPECT_NEAR(CanvasRenderStrokes::coreFilter(0.05)->sigma, 0.1, 1e-12);
    EXPECT_EQ(CanvasRenderStrokes::haloFilter(2.01).get(), CanvasRenderStrokes::haloFilter(1.99).get());
    for (int i = 0; i < 2000; ++i)
        CanvasRenderStrokes::haloFilter(i * 0.1);
    EXPECT_LE(CanvasRenderStrokes::haloFilterCache().size(), CanvasRenderStrokes::haloFilterCache().capacity());
}

} // namespace
} // namespace canvas_render_machine_test
} // namespace veldc::canvas
