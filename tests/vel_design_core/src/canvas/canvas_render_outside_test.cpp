// What the painter paints outside the GPU window: the share of an image outside the sheet,
// straddling images, the live pose, and which strokes and images the pass draws.
#include "canvas_test_support.h"

#include <gtest/gtest.h>

namespace veldc::canvas {
namespace canvas_render_outside_test {
namespace {

using testing::layer;
using testing::pixel;
using testing::RecordingDrawers;
using testing::rectStroke;
using testing::render;

const QSize kSize(100, 100);
const QColor kRed(255, 0, 0);

ImageElementPtr imageAt(const QString& id, const QRectF& r)
{
    QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(0, 0, 255));
    ImageElement::Options o;
    o.id = id;
    return std::make_shared<ImageElement>(r.topLeft(), r.size(), pixels, o);
}

TEST(CanvasOutside, ShareOutsideTheSheet)
{
    const QRectF sheet(0, 0, 100, 100);
    struct Case {
        const char* name;
        QRectF rect;
        double share;
    };
    const std::vector<Case> cases = {
        {"inside", {10, 10, 20, 20}, 0},
        {"half out", {90, 0, 20, 10}, 0.5},
        {"wholly out", {200, 0, 20, 10}, 1},
        {"touching only", {100, 0, 20, 10}, 1},
        {"zero area on the sheet", {50, 50, 0, 0}, 0},
        {"zero area off the sheet", {150, 50, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(quotaFuoriDalFoglio(c.rect, sheet), c.share) << c.name;
}

TEST(CanvasOutside, StraddlingTheWindow)
{
    DesignCanvasInputs in;
    in.finestraGpu = QRectF(0, 0, 100, 100);
    const DesignCanvasPainter withWindow(0, Qt::white, {}, 37.8, in);
    const DesignCanvasPainter withoutWindow(0, Qt::white, {}, 37.8, {});
    struct Case {
        const char* name;
        QRectF rect;
        bool detached;
        bool straddles;
    };
    const std::vector<Case> cases = {
        {"corners 0.4 outside", {-0.4, -0.4, 100.8, 100.8}, false, false},
        {"corners 0.6 outside", {-0.6, -0.6, 101.2, 101.2}, false, true},
        {"crossing the right edge", {90, 10, 20, 20}, false, true},
        {"wholly inside", {10, 10, 20, 20}, false, false},
        {"wholly outside", {200, 10, 20, 20}, false, false},
        {"detached images are not the window's", {90, 10, 20, 20}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = imageAt("i", c.rect);
        image->detachedForLiveEdit = c.detached;
        EXPECT_EQ(withWindow.aCavalloDellaFinestra(*image), c.straddles);
        EXPECT_FALSE(withoutWindow.aCavalloDellaFinestra(*image));
    }
}

TEST(CanvasOutside, PoseThatLeavesTheWindow)
{
    const QRectF wide = QRectF(0, 0, 100, 100).adjusted(-2, -2, 2, 2);
    struct Case {
        const char* name;
        QPointF shift;
        bool solo;
        bool leaves;
    };
    const std::vector<Case> cases = {
        {"stays inside", {5, 5}, false, false},
        {"within the 2-unit margin", {41, 0}, false, false},
        {"out on the right", {50, 0}, false, true},
        {"out on the top", {0, -45}, false, true},
        {"never while painting a passive sheet", {50, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMatrix4x4 pose;
        pose.translate(static_cast<float>(c.shift.x()), static_cast<float>(c.shift.y()));
        DesignCanvasInputs in;
        in.posaDalVivo = pose;
        in.posaDalVivoDa = QRectF(40, 40, 20, 20);
        in.soloFuoriDalFoglio = c.solo;
        const DesignCanvasPainter painter(0, Qt::white, {}, 37.8, in);
        EXPECT_EQ(painter.posaCheEsce(wide).has_value(), c.leaves);
    }
}

struct OutsideRun {
    std::vector<std::string> log;
    QImage image;
    int layersOpened = 0;
};

OutsideRun runOverlay(const std::vector<DesignLayerPtr>& layers, const std::function<void(DesignCanvasInputs&)>& setup)
{
    RecordingDrawers rec;
    DesignCanvasInputs in;
    in.drawers = rec.make();
    in.chromeOverlayOnly = true;
    in.metalOwnsDocument = true;
    setup(in);
    DesignCanvasPainter painter(0, Qt::white, layers, 37.8, in);
    // The image reaches past the 100 × 100 sheet, so what is painted outside it shows.
    OutsideRun run;
    run.image = newCanvasImage(QSize(140, 120));
    {
        Canvas canvas(run.image);
        painter.paint(canvas, QSizeF(kSize));
        run.layersOpened = canvas.layersOpened();
    }
    run.log = *rec.log;
    return run;
}

TEST(CanvasOutside, LiftedStrokesAreWholeUntilTheGpuDrawsTheSelection)
{
    for (bool onGpu : {false, true}) {
        SCOPED_TRACE(onGpu ? "selection on the GPU" : "selection lifted");
        auto lifted = rectStroke("lifted", {80, 40, 40, 20}, kRed); // crosses the sheet's right edge
        lifted->lifted = true;
        const auto run = runOverlay({layer("a", {lifted, rectStroke("plain", {0, 0, 10, 10}, kRed)})},
                                    [&](DesignCanvasInputs& in) { in.selezioneSullaGpu = onGpu; });
        EXPECT_EQ(run.log, std::vector<std::string>{"stroke:lifted"}) << "only flagged strokes are painted";
        EXPECT_EQ(qAlpha(pixel(run.image, 90, 50)) == 255, !onGpu) << "the part inside the sheet";
        EXPECT_EQ(run.layersOpened, 0) << "an opaque layer without erasers needs no layer of its own";
    }
}

TEST(CanvasOutside, EraserOrTransparencyOpensALayer)
{
    struct Case {
        const char* name;
        double opacity;
        bool eraser;
        int layers;
    };
    for (const Case& c : std::vector<Case>{{"opaque", 1, false, 0}, {"eraser", 1, true, 1}, {"half", 0.5, false, 1}}) {
        SCOPED_TRACE(c.name);
        auto out = rectStroke("out", {120, 0, 10, 10}, kRed, c.eraser);
        out->escapesSheet = true;
        DesignLayer::Options o;
        o.opacity = c.opacity;
        EXPECT_EQ(runOverlay({layer("a", {out}, o)}, [](DesignCanvasInputs&) {}).layersOpened, c.layers);
    }
}

TEST(CanvasOutside, LiveStrokesOnlyOutsideTheWideWindow)
{
    struct Case {
        const char* name;
        QRectF eraserRect;
        bool solo;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"eraser within the wide window", {10, 10, 50, 50}, false, {}},
        {"eraser reaching outside", {90, 10, 20, 20}, false, {"eraser:live"}},
        {"never while painting a passive sheet", {90, 10, 20, 20}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runOverlay({layer("a")}, [&](DesignCanvasInputs& in) {
            in.activeStroke = rectStroke("live", c.eraserRect, kRed, true);
            in.chromeOverlayOnly = !c.solo;
            in.soloFuoriDalFoglio = c.solo;
        });
        std::vector<std::string> painted;
        for (const std::string& e : run.log) {
            if (e.rfind("cursor:", 0) != 0)
                painted.push_back(e);
        }
        EXPECT_EQ(painted, c.expected);
    }
}

TEST(CanvasOutside, MostlyOutsideImagesOnAPassiveSheet)
{
    struct Case {
        const char* name;
        QRectF rect;
        bool before;
        bool after;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"half outside keeps a clear flag", {50, 0, 100, 10}, false, false, false},
        {"half outside keeps a set flag", {50, 0, 100, 10}, true, true, true},
        {"0.6 outside sets it", {60, 0, 100, 10}, false, true, true},
        {"0.4 outside clears it", {40, 0, 100, 10}, true, false, false},
        {"wholly off the sheet is drawn whole", {200, 0, 10, 10}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = imageAt("i", c.rect);
        image->mostlyOutsideSheet = c.before;
        DesignLayer::Options o;
        o.images = {image};
        const auto run = runOverlay({layer("a", {}, o)}, [](DesignCanvasInputs& in) {
            in.chromeOverlayOnly = false;
            in.soloFuoriDalFoglio = true;
        });
        EXPECT_EQ(image->mostlyOutsideSheet, c.after);
        EXPECT_EQ(!run.log.empty(), c.drawn);
        EXPECT_EQ(qAlpha(pixel(run.image, 95, 5)), 0) << "never inside the sheet";
        if (c.drawn && c.rect.left() < 100) {
            EXPECT_EQ(qAlpha(pixel(run.image, 105, 5)), 255) << "the part outside it";
        }
    }
}

TEST(CanvasOutside, MovedLayerUsesThePoseForStrokesThatStayOnTheSheet)
{
    auto escaping = rectStroke("escaping", {90, 0, 20, 10}, kRed);
    escaping->escapesSheet = true;
    auto staying = rectStroke("staying", {70, 80, 20, 10}, kRed);
    QMatrix4x4 pose;
    pose.translate(30, 0);
    const auto run = runOverlay({layer("a", {escaping, staying})}, [&](DesignCanvasInputs& in) {
        in.posaDalVivo = pose;
        in.posaDalVivoDa = QRectF(70, 80, 20, 10);
        in.liveTransformLayerIds = std::make_shared<IdSet>(IdSet{QStringLiteral("a")});
    });
    EXPECT_EQ(run.log, (std::vector<std::string>{"stroke:escaping", "stroke:staying"}));
    EXPECT_EQ(qAlpha(pixel(run.image, 95, 5)), 0) << "the escaping stroke only outside the window";
    EXPECT_EQ(qAlpha(pixel(run.image, 105, 5)), 255) << "unmoved";
    EXPECT_EQ(qAlpha(pixel(run.image, 115, 85)), 255) << "the staying stroke moved out by the pose";
    EXPECT_EQ(qAlpha(pixel(run.image, 95, 85)), 0);
}

} // namespace
} // namespace canvas_render_outside_test
} // namespace veldc::canvas
