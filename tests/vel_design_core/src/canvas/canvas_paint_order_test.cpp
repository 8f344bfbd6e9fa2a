// The painter's paint order: background, grid and guides, groups, isolated layers, the
// compositing of a layer's content (opacity, alpha lock, clipping), the GPU modes and the
// exclusions. Pixels are read straight (not premultiplied).
#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/elements/paper_grain.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veldc::canvas {
namespace canvas_paint_order_test {
namespace {

using testing::layer;
using testing::pixel;
using testing::RecordingDrawers;
using testing::rectStroke;
using testing::render;

const QSize kSize(80, 60);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

DesignCanvasInputs inputsWith(const RecordingDrawers& rec)
{
    DesignCanvasInputs in;
    in.drawers = rec.make();
    return in;
}

DesignLayer::Options grouped(const QString& group, double opacity, ImageBlendMode blend = ImageBlendMode::normal)
{
    DesignLayer::Options o;
    o.groupId = group;
    o.opacitaGruppo = opacity;
    o.fusioneGruppo = blend;
    return o;
}

ImageElementPtr solidImage(const QString& id, const QRectF& r, QColor color,
                           ImageBlendMode blend = ImageBlendMode::normal)
{
    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    ImageElement::Options o;
    o.id = id;
    o.blendMode = blend;
    return std::make_shared<ImageElement>(r.topLeft(), r.size(), pixels, o);
}

TEST(CanvasPaintOrder, BackgroundAndGrain)
{
    struct Case {
        const char* name;
        bool skip;
        double grain;
        bool expectFill;
        bool expectGrain;
    };
    int sizeStep = 0;
    const std::vector<Case> cases = {
        {"plain fill", false, 0, true, false},
        {"grain at the threshold is not drawn", false, 0.0001, true, false},
        {"grain just above it is", false, 0.0002, true, true},
        {"grain 3 draws as 1", false, 3, true, true},
        {"no fill, no grain", true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignCanvasInputs in = inputsWith(rec);
        in.skipBackgroundFill = c.skip;
        in.canvasPaperGrain = c.grain;
        in.isLightBackground = true;
        DesignCanvasPainter painter(0, QColor(255, 255, 255), {}, 37.8, in);
        // A size of its own per case, so the grain cache tells whether this case drew grain.
        const QSize size(130 + sizeStep, 130);
        ++sizeStep;
        const QImage image = render(painter, size).image;
        EXPECT_EQ(grainPictureCache().contains(grainPictureKey(QSizeF(size), true, std::min(c.grain, 1.0))),
                  c.expectGrain);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += pixel(image, x, y) != qRgba(255, 255, 255, 255) ? 1 : 0;
        EXPECT_EQ(qAlpha(pixel(image, 60, 60)) == 255, c.expectFill);
        if (c.expectFill && !c.expectGrain) {
            EXPECT_EQ(differing, 0);
        }
        if (c.grain == 3) {
            EXPECT_GT(differing, 0);
            // Strength 1 darkens a dot centre by at most about 0.062 × 255 (16 levels).
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    darkest = std::min(darkest, qRed(pixel(image, x, y)));
            EXPECT_GE(darkest, 235);
        }
    }
}

TEST(CanvasPaintOrder, ChromeOverlayOnlyDrawsNothingButChrome)
{
    for (bool soloFuori : {false, true}) {
        RecordingDrawers rec;
        DesignCanvasInputs in = inputsWith(rec);
        in.chromeOverlayOnly = true;
        in.soloFuoriDalFoglio = soloFuori;
        in.selectionMarquee = QRectF(10, 10, 40, 30);
        DesignCanvasPainter painter(0, kBlue, {layer("a", {rectStroke("s", {0, 0, 80, 60}, kRed)})}, 37.8, in);
        const QImage image = render(painter, kSize).image;
        EXPECT_TRUE(rec.log->empty()) << "no layer content";
        EXPECT_EQ(qAlpha(pixel(image, 30, 30)), 0) << "no background";
        EXPECT_GT(qAlpha(pixel(image, 11, 10)), 0) << "the marquee";
    }
}

TEST(CanvasPaintOrder, GroupsShareOneCompositingLayer)
{
    // Two overlapping opaque squares in a group at 0.5: one shared layer keeps the overlap
    // at half alpha; split into two group layers the overlap darkens to 0.75.
    struct Case {
        const char* name;
        bool hiddenBetween;
        int expectedAlpha;
    };
    for (const Case& c : std::vector<Case>{{"adjacent layers share", false, 128}, {"a hidden layer splits", true, 191}}) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignLayer::Options hidden;
        hidden.visible = false;
        std::vector<DesignLayerPtr> layers = {layer("a", {rectStroke("a", {0, 0, 50, 60}, kRed)}, grouped("g", 0.5))};
        if (c.hiddenBetween)
            layers.push_back(layer("h", {}, hidden));
        layers.push_back(layer("b", {rectStroke("b", {30, 0, 50, 60}, kRed)}, grouped("g", 0.5)));
        DesignCanvasInputs in = inputsWith(rec);
        in.skipBackgroundFill = true;
        in.flatStampLayerPaint = true;
        DesignCanvasPainter painter(0, Qt::transparent, layers, 37.8, in);
        const auto out = render(painter, kSize);
        EXPECT_NEAR(qAlpha(pixel(out.image, 40, 30)), c.expectedAlpha, 2);
        EXPECT_NEAR(qAlpha(pixel(out.image, 10, 30)), 128, 2);
        EXPECT_EQ(out.layersOpened, c.hiddenBetween ? 2 : 1);
    }
}

TEST(CanvasPaintOrder, PlainGroupsOpenNoLayer)
{
    struct Case {
        const char* name;
        std::optional<QString> group;
        double opacity;
        ImageBlendMode blend;
        int layers;
    };
    const std::vector<Case> cases = {
        {"full opacity, normal blend", QStringLiteral("g"), 0.99995, ImageBlendMode::normal, 0},
        {"full opacity, multiply", QStringLiteral("g"), 0.99995, ImageBlendMode::multiply, 1},
        {"empty group id is no group", QString(), 0.5, ImageBlendMode::normal, 0},
        {"half opacity", QStringLiteral("g"), 0.5, ImageBlendMode::normal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignLayer::Options o;
        o.groupId = c.group;
        o.opacitaGruppo = c.opacity;
        o.fusioneGruppo = c.blend;
        DesignCanvasInputs in = inputsWith(rec);
        in.flatStampLayerPaint = true;
        DesignCanvasPainter painter(0, Qt::white, {layer("a", {rectStroke("s", {0, 0, 10, 10}, kRed)}, o)}, 37.8, in);
        EXPECT_EQ(render(painter, kSize).layersOpened, c.layers);
    }
}

TEST(CanvasPaintOrder, BlendedLayerIsIsolatedUnlessAnImageBlendsOnItsOwn)
{
    struct Case {
        const char* name;
        ImageBlendMode imageBlend;
        std::string expectedImageEvent;
    };
    const std::vector<Case> cases = {
        {"isolated: the image takes factor 1 and normal", ImageBlendMode::normal, "image:i:1:normal"},
        {"not isolated: the image takes the layer's", ImageBlendMode::screen, "image:i:0.5:multiply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignLayer::Options o;
        o.blendMode = ImageBlendMode::multiply;
        o.opacity = 0.5;
        o.images = {solidImage("i", {0, 0, 20, 20}, kBlue, c.imageBlend)};
        DesignCanvasPainter painter(0, Qt::white, {layer("a", {}, o)}, 37.8, inputsWith(rec));
        render(painter, kSize);
        EXPECT_TRUE(rec.has(c.expectedImageEvent)) << (rec.log->empty() ? "" : rec.log->front());
        EXPECT_EQ(painter.isolatedLayer(), nullptr) << "the marker is cleared after the layer";
    }
}

TEST(CanvasPaintOrder, MultiplyLayerMultipliesWhatLiesBelow)
{
    RecordingDrawers rec;
    DesignLayer::Options multiply;
    multiply.blendMode = ImageBlendMode::multiply;
    DesignCanvasPainter painter(0, Qt::white,
                                {layer("a", {rectStroke("a", {0, 0, 50, 60}, QColor(0, 255, 255))}),
                                 layer("b", {rectStroke("b", {30, 0, 50, 60}, QColor(255, 255, 0))}, multiply)},
                                37.8, inputsWith(rec));
    const QImage image = render(painter, kSize).image;
    EXPECT_EQ(pixel(image, 40, 30), qRgba(0, 255, 0, 255)) << "cyan × yellow";
    EXPECT_EQ(pixel(image, 70, 30), qRgba(255, 255, 0, 255)) << "yellow × white";
}

TEST(CanvasPaintOrder, HalfTransparentLayerNeverPaintsOpaque)
{
    // Whatever the flat-paint switches, a layer below full opacity composites its content.
    for (bool flat : {false, true}) {
        for (double opacity : {0.5, 0.99, 0.99985}) {
            SCOPED_TRACE(::testing::Message() << "flat " << flat << " opacity " << opacity);
            RecordingDrawers rec;
            DesignLayer::Options o;
            o.opacity = opacity;
            DesignCanvasInputs in = inputsWith(rec);
            in.flatStampLayerPaint = flat;
            in.stampInkFlatCompositing = flat;
            in.skipBackgroundFill = true;
            DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {rectStroke("s", {0, 0, 80, 60}, kRed)}, o)},
                                        37.8, in);
            const int alpha = qAlpha(pixel(render(painter, kSize).image, 40, 30));
            EXPECT_LT(alpha, 255);
            EXPECT_NEAR(alpha, opacity * 255, 1.5);
        }
    }
}

TEST(CanvasPaintOrder, FullOpacityFlatLayerPaintsStraight)
{
    RecordingDrawers rec;
    DesignCanvasInputs in = inputsWith(rec);
    in.flatStampLayerPaint = true;
    in.skipBackgroundFill = true;
    DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {rectStroke("s", {0, 0, 80, 60}, kRed)})}, 37.8, in);
    const auto out = render(painter, kSize);
    EXPECT_EQ(out.layersOpened, 0);
    EXPECT_EQ(pixel(out.image, 40, 30), qRgba(255, 0, 0, 255));
}

TEST(CanvasPaintOrder, EraserStrokesNeedTheCompositingLayer)
{
    // Straight onto the canvas an eraser would cut through the layers below too.
    RecordingDrawers rec;
    DesignCanvasInputs in = inputsWith(rec);
    in.flatStampLayerPaint = true;
    DesignCanvasPainter painter(0, kBlue,
                                {layer("a", {rectStroke("s", {0, 0, 80, 60}, kRed),
                                             rectStroke("e", {0, 0, 40, 60}, Qt::black, true)})},
                                37.8, in);
    const QImage image = render(painter, kSize).image;
    EXPECT_EQ(pixel(image, 20, 30), qRgba(0, 0, 255, 255)) << "the background shows through the erased part";
    EXPECT_EQ(pixel(image, 60, 30), qRgba(255, 0, 0, 255));
}

TEST(CanvasPaintOrder, ClippingMaskCutsToTheLayerBelow)
{
    struct Case {
        const char* name;
        bool belowHidden;
        bool clippedLayerFirst;
    };
    for (const Case& c : std::vector<Case>{{"below visible", false, false}, {"below hidden", true, false},
                                           {"clipping at index 0 is unclipped", false, true}}) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignLayer::Options clip;
        clip.clippingMask = true;
        DesignLayer::Options below;
        below.visible = !c.belowHidden;
        const auto base = layer("base", {rectStroke("base", {0, 0, 40, 60}, kBlue)}, below);
        const auto clipped = layer("clip", {rectStroke("clip", {0, 0, 80, 60}, kRed)}, clip);
        std::vector<DesignLayerPtr> layers = c.clippedLayerFirst ? std::vector<DesignLayerPtr>{clipped, base}
                                                                 : std::vector<DesignLayerPtr>{base, clipped};
        DesignCanvasInputs in = inputsWith(rec);
        in.skipBackgroundFill = true;
        DesignCanvasPainter painter(-1, Qt::transparent, layers, 37.8, in);
        const QImage image = render(painter, kSize).image;
        if (c.clippedLayerFirst) {
            EXPECT_EQ(pixel(image, 60, 30), qRgba(255, 0, 0, 255));
            continue;
        }
        EXPECT_EQ(pixel(image, 20, 30), qRgba(255, 0, 0, 255)) << "red where the layer below has ink";
        EXPECT_EQ(qAlpha(pixel(image, 60, 30)), 0) << "nothing where it has none";
    }
}

TEST(CanvasPaintOrder, AlphaLockedLiveInkStaysOnTheLayersInk)
{
    RecordingDrawers rec;
    DesignLayer::Options locked;
    locked.alphaLock = true;
    DesignCanvasInputs in = inputsWith(rec);
    in.skipBackgroundFill = true;
    in.flatStampLayerPaint = true;
    in.activeStroke = rectStroke("live", {0, 0, 80, 60}, kBlue);
    DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {rectStroke("s", {0, 0, 40, 60}, kRed)}, locked)}, 37.8,
                                in);
    const QImage image = render(painter, kSize).image;
    EXPECT_EQ(pixel(image, 20, 30), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(pixel(image, 60, 30)), 0);
    EXPECT_TRUE(rec.has("stroke:live:live"));
}

TEST(CanvasPaintOrder, LiveInkTakesTheLayersOpacity)
{
    for (bool flat : {false, true}) {
        RecordingDrawers rec;
        DesignLayer::Options half;
        half.opacity = 0.5;
        DesignCanvasInputs in = inputsWith(rec);
        in.skipBackgroundFill = true;
        in.flatStampLayerPaint = flat;
        in.activeStroke = rectStroke("live", {0, 0, 80, 60}, kBlue);
        DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {}, half)}, 37.8, in);
        EXPECT_NEAR(qAlpha(pixel(render(painter, kSize).image, 40, 30)), 128, 1.5) << "flat " << flat;
    }
}

TEST(CanvasPaintOrder, GpuModesDrawOnlyWhatTheEngineDoesNotHold)
{
    auto detached = solidImage("detached", {0, 0, 10, 10}, kBlue);
    detached->detachedForLiveEdit = true;
    auto held = solidImage("held", {0, 0, 10, 10}, kBlue);
    auto quote = rectStroke("quote", {0, 0, 5, 5}, kRed);
    quote->isMeasureQuote = true;
    DesignLayer::Options o;
    o.images = {detached, held};
    o.texts = {std::make_shared<TextElement>(QPointF(1, 1), QStringLiteral("hi"), Qt::black, 12, QStringLiteral("Inter"), 0,
                                             TextElementMode::normal, 0, TextAlignment::left,
                                             testing::textOptions(QStringLiteral("t1")))};
    const auto content = layer("a", {rectStroke("plain", {0, 0, 5, 5}, kRed), quote,
                                     rectStroke("eraser", {0, 0, 5, 5}, kRed, true)}, o);
    struct Case {
        const char* name;
        bool ownsDocument;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"engine owns the document", true, {"image:detached:1:normal", "text:t1", "stroke:quote"}},
        {"engine owns the ink", false,
         {"image:detached:1:normal", "image:held:1:normal", "text:t1", "stroke:plain", "stroke:quote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignCanvasInputs in = inputsWith(rec);
        in.metalOwnsInkDisplay = true;
        in.metalOwnsDocument = c.ownsDocument;
        in.selectionMarquee = QRectF(10, 10, 30, 30);
        DesignCanvasPainter painter(0, Qt::transparent, {content}, 37.8, in);
        const QImage image = render(painter, kSize).image;
        EXPECT_EQ(*rec.log, c.expected);
        EXPECT_EQ(qAlpha(pixel(image, 11, 10)) > 0, !c.ownsDocument) << "chrome after the layers";
    }
}

TEST(CanvasPaintOrder, ExclusionsAndPaintOnlyOneLayer)
{
    DesignLayer::Options reference;
    reference.isReferenceLayer = true;
    DesignLayer::Options measures;
    measures.layerKind = DesignLayerKind::measures;
    DesignLayer::Options hidden;
    hidden.visible = false;
    const std::vector<DesignLayerPtr> layers = {layer("r", {rectStroke("ref", {0, 0, 5, 5}, kRed)}, reference),
                                                layer("m", {rectStroke("meas", {0, 0, 5, 5}, kRed)}, measures),
                                                layer("h", {rectStroke("hidden", {0, 0, 5, 5}, kRed)}, hidden),
                                                layer("p", {rectStroke("plain", {0, 0, 5, 5}, kRed)})};
    struct Case {
        const char* name;
        bool excludeReference;
        bool excludeMeasures;
        std::optional<int> only;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"everything visible", false, false, std::nullopt, {"stroke:ref", "stroke:meas", "stroke:plain"}},
        {"no reference", true, false, std::nullopt, {"stroke:meas", "stroke:plain"}},
        {"no measures", false, true, std::nullopt, {"stroke:ref", "stroke:plain"}},
        {"only layer 1", false, false, 1, {"stroke:meas"}},
        {"only a hidden layer draws nothing", false, false, 2, {}},
        {"an index outside the list draws nothing", false, false, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        DesignCanvasInputs in = inputsWith(rec);
        in.excludeReferenceContent = c.excludeReference;
        in.excludeMeasureContent = c.excludeMeasures;
        in.paintOnlyLayerIndex = c.only;
        in.showGrid = true;
        in.symmetryVertical = true;
        in.selectionMarquee = QRectF(50, 20, 20, 20);
        in.skipBackgroundFill = true;
        DesignCanvasPainter painter(0, Qt::transparent, layers, 37.8, in);
        const QImage image = render(painter, kSize).image;
        EXPECT_EQ(*rec.log, c.expected);
        EXPECT_EQ(qAlpha(pixel(image, 51, 20)) > 0, !c.only) << "grid, guides and chrome only for the whole sheet";
    }
}

TEST(CanvasPaintOrder, FailureClosesTheFailingLayersCompositing)
{
    RecordingDrawers rec;
    auto drawers = rec.make();
    drawers->drawStroke = [](const DesignCanvasPainter&, Canvas&, const DrawStroke&, bool) {
        throw std::runtime_error("drawing failed");
    };
    DesignLayer::Options multiply;
    multiply.blendMode = ImageBlendMode::multiply;
    DesignCanvasInputs in;
    in.drawers = drawers;
    DesignCanvasPainter painter(0, Qt::white, {layer("a", {rectStroke("s", {0, 0, 5, 5}, kRed)}, multiply)}, 37.8, in);
    QImage image = newCanvasImage(kSize);
    Canvas canvas(image);
    EXPECT_THROW(painter.paint(canvas, QSizeF(kSize)), std::runtime_error);
    EXPECT_EQ(canvas.saveCount(), 0);
    EXPECT_EQ(painter.isolatedLayer(), nullptr);
}

TEST(CanvasPaintOrder, ZoneStrokePainter)
{
    struct Case {
        const char* name;
        std::vector<bool> visible;
        int active;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"the stroke goes on the active visible layer", {true, false, true}, 2, {"stroke:l0", "stroke:l2", "stroke:zone:live"}},
        {"no visible layer: hidden layers are passed, nothing shows", {false, false}, 1, {}},
        {"no layers: only the stroke's layer index 0", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawers rec;
        std::vector<DesignLayerPtr> layers;
        for (std::size_t i = 0; i < c.visible.size(); ++i) {
            DesignLayer::Options o;
            o.visible = c.visible[i];
            layers.push_back(layer(QStringLiteral("L%1").arg(i),
                                   {rectStroke(QStringLiteral("l%1").arg(i), {0, 0, 5, 5}, kRed)}, o));
        }
        QImage image = newCanvasImage(kSize);
        {
            Canvas canvas(image);
            paintZoneStroke(canvas, QSizeF(kSize), layers, c.active, rectStroke("zone", {0, 0, 5, 5}, kBlue),
                            rec.make());
        }
        EXPECT_EQ(*rec.log, c.expected);
        EXPECT_EQ(qAlpha(pixel(image, 50, 50)), 0) << "transparent background";
    }
}

} // namespace
} // namespace canvas_paint_order_test
} // namespace veldc::canvas
