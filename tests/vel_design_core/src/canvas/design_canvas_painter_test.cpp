// The painters the program makes without drawers of their own draw with the software drawers.
#include "stroke_test_support.h"

#include <functional>

namespace veldc::canvas {
namespace design_canvas_painter_test {
namespace {

using testing::alphaAt;
using testing::layer;
using testing::makeStroke;

constexpr QSize kSize(100, 60);

TEST(DesignCanvasPainterDrawers, PaintersMadeWithoutDrawersDrawStrokes)
{
    // A horizontal black stroke, 8 wide, from x = 10 to x = 90 along y = 30.
    const std::vector<testing::P> points{{10, 30}, {30, 30}, {50, 30}, {70, 30}, {90, 30}};
    struct Case {
        const char* name;
        std::function<void(Canvas&)> paint;
    };
    const Case cases[] = {
        {"a sheet painter with the stroke on its layer",
         [&](Canvas& canvas) {
             DesignCanvasInputs in;
             in.skipBackgroundFill = true;
             DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {makeStroke(points, Qt::black, 8)})}, 37.8,
                                         std::move(in));
             painter.paint(canvas, QSizeF(kSize));
         }},
        {"a sheet painter with the stroke being drawn",
         [&](Canvas& canvas) {
             DesignCanvasInputs in;
             in.skipBackgroundFill = true;
             in.activeStroke = makeStroke(points, Qt::black, 8);
             DesignCanvasPainter painter(0, Qt::transparent, {layer("a")}, 37.8, std::move(in));
             painter.paint(canvas, QSizeF(kSize));
         }},
        {"the mannequin's zone painter",
         [&](Canvas& canvas) {
             paintZoneStroke(canvas, QSizeF(kSize), {layer("a")}, 0, makeStroke(points, Qt::black, 8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = newCanvasImage(kSize);
        {
            Canvas canvas(image);
            c.paint(canvas);
        }
        EXPECT_GT(alphaAt(image, 50, 30), 0) << "on the stroke";
        EXPECT_GT(alphaAt(image, 25, 31), 0) << "on the stroke";
        EXPECT_EQ(alphaAt(image, 50, 50), 0) << "away from the stroke";
    }
}

} // namespace
} // namespace design_canvas_painter_test
} // namespace veldc::canvas
