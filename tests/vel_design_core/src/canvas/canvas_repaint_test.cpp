// When a new painter must paint again: each case changes one thing between the painter
// that painted last and the new one.
#include "canvas_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

namespace veldc::canvas {
namespace canvas_repaint_test {
namespace {

using testing::layer;
using testing::rectStroke;

struct PainterSetup {
    int active = 0;
    QColor background = Qt::white;
    LayerList layers;
    double pxPerCm = 37.8;
    DesignCanvasInputs in;

    DesignCanvasPainter painter() const { return DesignCanvasPainter(active, background, layers, pxPerCm, in); }
};

// A deep copy whose records are new objects with the same values (images share pixels).
LayerList cloneLayers(const LayerList& layers)
{
    LayerList out;
    for (const DesignLayerPtr& l : layers) {
        auto copy = std::make_shared<DesignLayer>(*l);
        for (auto& s : copy->strokes)
            s = std::make_shared<DrawStroke>(*s);
        for (auto& m : copy->machineStrokes)
            m = std::make_shared<MachineStroke>(*m);
        for (auto& t : copy->texts)
            t = std::make_shared<TextElement>(*t);
        for (auto& i : copy->images)
            i = std::make_shared<ImageElement>(*i);
        out.push_back(copy);
    }
    return out;
}

PainterSetup baseSetup()
{
    PainterSetup s;
    DesignLayer::Options o;
    QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::green);
    ImageElement::Options io;
    io.id = QStringLiteral("img");
    o.images = {std::make_shared<ImageElement>(QPointF(5, 5), QSizeF(10, 10), pixels, io)};
    o.texts = {std::make_shared<TextElement>(QPointF(1, 1), QStringLiteral("hi"), Qt::black, 12, QStringLiteral("Inter"), 0,
                                             TextElementMode::normal, 0, TextAlignment::left,
                                             testing::textOptions(QStringLiteral("t")))};
    o.machineStrokes = {std::make_shared<MachineStroke>(std::vector<MachineDot>{MachineDot{{3, 3}}}, QColor(Qt::black))};
    s.layers = {layer("a", {rectStroke("s", {0, 0, 10, 10}, Qt::red)}, o)};
    return s;
}

struct Case {
    const char* name;
    std::function<void(PainterSetup&)> before; // applied to both painters
    std::function<void(PainterSetup&)> change; // applied to the new painter only
    bool repaint;
};

DrawStroke& firstStroke(PainterSetup& s)
{
    return *s.layers[0]->strokes[0];
}

void runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterSetup previous = baseSetup();
        if (c.before)
            c.before(previous);
        PainterSetup next = previous;
        next.layers = cloneLayers(previous.layers);
        c.change(next);
        const DesignCanvasPainter old = previous.painter();
        const DesignCanvasPainter now = next.painter();
        EXPECT_EQ(now.shouldRepaint(old), c.repaint);
    }
}

TEST(CanvasRepaint, TheSamePainterNeverRepaints)
{
    const DesignCanvasPainter p = baseSetup().painter();
    EXPECT_FALSE(p.shouldRepaint(p));
}

TEST(CanvasRepaint, DocumentChanges)
{
    runCases({
        {"identical inputs", nullptr, [](PainterSetup&) {}, false},
        {"a new cache version", nullptr, [](PainterSetup& s) { s.in.layerCacheVersion = 1; }, true},
        {"a new cache map alone", nullptr,
         [](PainterSetup& s) { s.in.layerRasterCache = std::make_shared<QHash<QString, QImage>>(); }, false},
        {"the last point of a stroke moves", nullptr,
         [](PainterSetup& s) { firstStroke(s).points.back() = testing::pointAt({11, 10}); }, true},
        {"a middle point moves", nullptr, [](PainterSetup& s) { firstStroke(s).points[1] = testing::pointAt({9, 9}); },
         false},
        {"layer opacity by 0.0000005", nullptr, [](PainterSetup& s) { s.layers[0]->opacity -= 0.0000005; }, false},
        {"layer opacity by 0.000002", nullptr, [](PainterSetup& s) { s.layers[0]->opacity -= 0.000002; }, true},
        {"a text turns", nullptr, [](PainterSetup& s) { s.layers[0]->texts[0]->rotation = 1; }, false},
        {"a text's line points change", nullptr,
         [](PainterSetup& s) { s.layers[0]->texts[0]->linePoints = {QPointF(1, 2)}; }, true},
        {"stroke brush id", nullptr, [](PainterSetup& s) { firstStroke(s).brushId = QStringLiteral("other"); }, true},
        {"stroke seed is not compared", nullptr, [](PainterSetup& s) { firstStroke(s).seed = 99; }, false},
        {"machine stroke's last dot moves", nullptr,
         [](PainterSetup& s) { s.layers[0]->machineStrokes[0]->dots.back().position = QPointF(4, 4); }, true},
        {"a layer's kind is not compared", nullptr,
         [](PainterSetup& s) { s.layers[0]->layerKind = DesignLayerKind::measures; }, false},
        {"background colour", nullptr, [](PainterSetup& s) { s.background = Qt::black; }, true},
        {"paper grain", nullptr, [](PainterSetup& s) { s.in.canvasPaperGrain = 0.3; }, true},
        {"symmetry angle by 0.0005", nullptr, [](PainterSetup& s) { s.in.symmetryAngle = 0.0005; }, false},
        {"symmetry angle by 0.002", nullptr, [](PainterSetup& s) { s.in.symmetryAngle = 0.002; }, true},
        {"view scale alone", nullptr, [](PainterSetup& s) { s.in.symmetryViewScale = 2; }, false},
        {"view scale in symmetry edit mode", [](PainterSetup& s) { s.in.symmetryEditMode = true; },
         [](PainterSetup& s) { s.in.symmetryViewScale = 2; }, true},
        {"view scale with a selected layer", [](PainterSetup& s) { s.in.selectedLayerBounds = QRectF(0, 0, 5, 5); },
         [](PainterSetup& s) { s.in.symmetryViewScale = 2; }, true},
        {"same pending set object", [](PainterSetup& s) { s.in.layerRasterPendingIds = std::make_shared<IdSet>(IdSet{"a"}); },
         [](PainterSetup&) {}, false},
        {"a new pending set with the same ids", [](PainterSetup& s) { s.in.layerRasterPendingIds = std::make_shared<IdSet>(IdSet{"a"}); },
         [](PainterSetup& s) { s.in.layerRasterPendingIds = std::make_shared<IdSet>(IdSet{"a"}); }, true},
        {"texts being edited change", nullptr, [](PainterSetup& s) { s.in.testiInModifica = IdSet{"t"}; }, true},
        {"live ink symmetry appears", nullptr,
         [](PainterSetup& s) { s.in.liveInkSymmetry = CanvasSymmetryConfig{}; }, true},
        {"anni pelle is not compared", nullptr, [](PainterSetup& s) { s.in.anniPelle = 3; }, false},
    });
}

TEST(CanvasRepaint, CommonAndChromeChanges)
{
    runCases({
        {"a stroke in progress always repaints", [](PainterSetup& s) { s.in.activeStroke = rectStroke("l", {0, 0, 2, 2}, Qt::red); },
         [](PainterSetup&) {}, true},
        {"and so does the painter after it ended", [](PainterSetup& s) { s.in.activeStroke = rectStroke("l", {0, 0, 2, 2}, Qt::red); },
         [](PainterSetup& s) { s.in.activeStroke = nullptr; }, true},
        {"selected layer rotation by 0.004", nullptr, [](PainterSetup& s) { s.in.selectedLayerRotation = 0.004; }, false},
        {"selected layer rotation by 0.006", nullptr, [](PainterSetup& s) { s.in.selectedLayerRotation = 0.006; }, true},
        {"transform epoch without a repaint signal", nullptr, [](PainterSetup& s) { s.in.selectionTransformEpoch = 1; }, true},
        {"transform epoch with a repaint signal", [](PainterSetup& s) { s.in.repaint = QCoreApplication::instance(); },
         [](PainterSetup& s) { s.in.selectionTransformEpoch = 1; }, false},
        {"blink phase by 0.005", nullptr, [](PainterSetup& s) { s.in.contourBlinkPhase = 0.005; }, false},
        {"blink phase by 0.02", nullptr, [](PainterSetup& s) { s.in.contourBlinkPhase = 0.02; }, true},
        {"contour's last point moves", [](PainterSetup& s) { s.in.selectionContourPreview = std::vector<QPointF>{{0, 0}, {1, 1}}; },
         [](PainterSetup& s) { s.in.selectionContourPreview = std::vector<QPointF>{{0, 0}, {2, 1}}; }, true},
        {"contour's first point moves", [](PainterSetup& s) { s.in.selectionContourPreview = std::vector<QPointF>{{0, 0}, {1, 1}}; },
         [](PainterSetup& s) { s.in.selectionContourPreview = std::vector<QPointF>{{5, 0}, {1, 1}}; }, false},
        {"GPU window", nullptr, [](PainterSetup& s) { s.in.finestraGpu = QRectF(0, 0, 10, 10); }, true},
        {"centimetres scale", nullptr, [](PainterSetup& s) { s.pxPerCm = 40; }, true},
        {"image moves", nullptr, [](PainterSetup& s) { s.layers[0]->images[0]->position = QPointF(6, 5); }, true},
        {"image pixels replaced", nullptr,
         [](PainterSetup& s) {
             QImage other(2, 2, QImage::Format_ARGB32_Premultiplied);
             other.fill(Qt::green);
             s.layers[0]->images[0]->image = other;
         },
         true},
        {"a quick shape preview always repaints", [](PainterSetup& s) { s.in.quickShapePreview = std::make_shared<QuickShapePreview>(); },
         [](PainterSetup&) {}, true},
        {"warp grid by value", [](PainterSetup& s) { s.in.warpPreviewGriglia = GrigliaDeformazione{2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}; },
         [](PainterSetup& s) { s.in.warpPreviewGriglia = GrigliaDeformazione{2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}; }, false},
    });
}

TEST(CanvasRepaint, SplitChromeAndDocumentPainters)
{
    struct Split {
        const char* name;
        bool chromePainter;
        std::function<void(PainterSetup&)> change;
        bool repaint;
    };
    const std::vector<Split> cases = {
        {"marquee: the chrome painter repaints", true, [](PainterSetup& s) { s.in.selectionMarquee = QRectF(0, 0, 9, 9); }, true},
        {"marquee: the document painter does not", false, [](PainterSetup& s) { s.in.selectionMarquee = QRectF(0, 0, 9, 9); },
         false},
        {"new stroke: the document painter repaints", false,
         [](PainterSetup& s) { s.layers[0]->strokes.push_back(rectStroke("n", {0, 0, 1, 1}, Qt::red)); }, true},
        {"new stroke: the chrome painter does not", true,
         [](PainterSetup& s) { s.layers[0]->strokes.push_back(rectStroke("n", {0, 0, 1, 1}, Qt::red)); }, false},
        {"common inputs repaint both", true, [](PainterSetup& s) { s.in.isLightBackground = true; }, true},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(c.name);
        PainterSetup previous = baseSetup();
        previous.in.chromeSplit = true;
        previous.in.chromeOverlayOnly = c.chromePainter;
        PainterSetup next = previous;
        next.layers = cloneLayers(previous.layers);
        c.change(next);
        EXPECT_EQ(next.painter().shouldRepaint(previous.painter()), c.repaint);
    }
}

TEST(CanvasRepaint, SameTextLine)
{
    const std::vector<QPointF> a = {{1, 2}, {3, 4}};
    const std::vector<QPointF> b = {{1, 2}, {3, 4}};
    const std::vector<QPointF> c = {{1, 2}, {3, 5}};
    const std::vector<QPointF> d = {{1, 2}};
    EXPECT_TRUE(stessaLineaDelTesto(&a, &a));
    EXPECT_TRUE(stessaLineaDelTesto(&a, &b));
    EXPECT_FALSE(stessaLineaDelTesto(&a, &c));
    EXPECT_FALSE(stessaLineaDelTesto(&a, &d));
    EXPECT_TRUE(stessaLineaDelTesto(nullptr, nullptr));
    EXPECT_FALSE(stessaLineaDelTesto(&a, nullptr));
}

} // namespace
} // namespace canvas_repaint_test
} // namespace veldc::canvas
