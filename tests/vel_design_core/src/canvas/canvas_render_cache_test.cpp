// Cached layer bitmaps (staleness, what is drawn on top, averaged drawing), the live ink's
// compositing and symmetry copies, the paper grain and the bounded process-wide cache.
#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/elements/paper_grain.h"
#include "vel_design_core/src/canvas/lru_cache.h"

#include <gtest/gtest.h>

namespace veldc::canvas {
namespace canvas_render_cache_test {
namespace {

using testing::layer;
using testing::pixel;
using testing::RecordingDrawers;
using testing::rectStroke;
using testing::render;

const QSize kSize(80, 60);
const QColor kRed(255, 0, 0);

std::vector<DrawStrokePtr> plainStrokes(int n)
{
    std::vector<DrawStrokePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(rectStroke(QStringLiteral("s%1").arg(i), {0, 0, 4, 4}, kRed));
    return out;
}

TextElementPtr text(const QString& id)
{
    return std::make_shared<TextElement>(QPointF(1, 1), QStringLiteral("x"), Qt::black, 12, QStringLiteral("Inter"), 0,
                                         TextElementMode::normal, 0, TextAlignment::left, testing::textOptions(id));
}

TEST(CanvasRenderCache, BitmapStaleness)
{
    struct Case {
        const char* name;
        int strokes;
        BakeCursor cursor;
        QString addedBrush; // a stroke appended after the others ("" none)
        bool addedEraser;
        int addedAt;        // index where the extra stroke goes (-1 at the end)
        std::optional<IdSet> editing;
        bool current;
    };
    const std::vector<Case> cases = {
        {"cursor beyond the strokes", 9, {0, 10, 0}, {}, false, -1, std::nullopt, false},
        {"two plain strokes since the bake", 12, {0, 10, 0}, {}, false, -1, std::nullopt, true},
        {"eraser after the cursor", 10, {0, 10, 0}, QStringLiteral("e"), true, -1, std::nullopt, false},
        {"eraser before the cursor", 10, {0, 10, 0}, QStringLiteral("e"), true, 0, std::nullopt, true},
        {"bucket fill after the cursor", 10, {0, 10, 0}, QStringLiteral("stamp.secchiello"), false, -1, std::nullopt,
         false},
        {"smudge after the cursor", 10, {0, 10, 0}, QStringLiteral("stamp.sfumino"), false, -1, std::nullopt, false},
        {"smudge before the cursor", 10, {0, 10, 0}, QStringLiteral("stamp.sfumino"), false, 3, std::nullopt, true},
        {"baked text being edited", 2, {0, 2, 1}, {}, false, -1, IdSet{QStringLiteral("t0")}, false},
        {"text added after the bake being edited", 2, {0, 2, 1}, {}, false, -1, IdSet{QStringLiteral("t1")}, true},
        {"machine cursor beyond the machine strokes", 2, {1, 2, 0}, {}, false, -1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawStrokePtr> strokes = plainStrokes(c.strokes);
        if (!c.addedBrush.isEmpty()) {
            auto extra = rectStroke(c.addedBrush, {0, 0, 4, 4}, kRed, c.addedEraser);
            strokes.insert(c.addedAt < 0 ? strokes.end() : strokes.begin() + c.addedAt, extra);
        }
        DesignLayer::Options o;
        o.texts = {text("t0"), text("t1")};
        DesignCanvasInputs in;
        in.testiInModifica = c.editing;
        DesignCanvasPainter painter(0, Qt::white, {}, 37.8, in);
        EXPECT_EQ(painter.bitmapIsCurrent(*layer("a", strokes, o), c.cursor), c.current);
    }
}

struct CachedFixture {
    RecordingDrawers rec;
    QImage bitmap;
    DesignLayerPtr target;
    DesignCanvasInputs in;

    CachedFixture()
    {
        bitmap = QImage(40, 30, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(QColor(0, 0, 255));
        DesignLayer::Options o;
        QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::green);
        ImageElement::Options io;
        io.id = QStringLiteral("img");
        o.images = {std::make_shared<ImageElement>(QPointF(0, 0), QSizeF(2, 2), pixels, io)};
        o.texts = {text("t0"), text("t1")};
        target = layer("a", plainStrokes(3), o);
        in.drawers = rec.make();
        in.layerRasterCache = std::make_shared<QHash<QString, QImage>>(QHash<QString, QImage>{{"a", bitmap}});
        in.layerRasterBakeCursor =
            std::make_shared<QHash<QString, BakeCursor>>(QHash<QString, BakeCursor>{{"a", {0, 2, 1}}});
    }
};

TEST(CanvasRenderCache, CurrentBitmapReplacesTheBakedStrokes)
{
    struct Case {
        const char* name;
        int activeLayer;
        bool liveStroke;
        bool pending;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"another layer: images, bitmap, new texts only", 5, false, false, {"image:img:1:normal", "text:t1"}},
        {"active layer draws what came after the bake", 0, false, false,
         {"image:img:1:normal", "text:t1", "stroke:s2"}},
        {"a rebake pending draws the rest too", 5, false, true, {"image:img:1:normal", "text:t1", "stroke:s2"}},
        {"active with a live stroke", 0, true, false, {"image:img:1:normal", "text:t1", "stroke:s2", "stroke:live:live"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CachedFixture f;
        if (c.liveStroke)
            f.in.activeStroke = rectStroke("live", {0, 0, 4, 4}, kRed);
        if (c.pending)
            f.in.layerRasterPendingIds = std::make_shared<IdSet>(IdSet{QStringLiteral("a")});
        f.in.skipBackgroundFill = true;
        DesignCanvasPainter painter(c.activeLayer, Qt::transparent, {f.target}, 37.8, f.in);
        const QImage image = render(painter, kSize).image;
        EXPECT_EQ(*f.rec.log, c.expected);
        EXPECT_EQ(pixel(image, 60, 45), qRgba(0, 0, 255, 255)) << "the bitmap covers the sheet";
    }
}

TEST(CanvasRenderCache, BitmapPlacementAndOpacity)
{
    CachedFixture f;
    DesignLayer::Options o;
    o.opacity = 0.5;
    o.id = QStringLiteral("a");
    auto half = std::make_shared<DesignLayer>(QStringLiteral("a"), o);
    f.in.layerRasterBakeCursor = std::make_shared<QHash<QString, BakeCursor>>(QHash<QString, BakeCursor>{{"a", {}}});
    f.in.layerRasterCacheRect = std::make_shared<QHash<QString, QRectF>>(QHash<QString, QRectF>{{"a", {40, 30, 40, 30}}});
    f.in.skipBackgroundFill = true;
    DesignCanvasPainter painter(5, Qt::transparent, {half}, 37.8, f.in);
    const QImage image = render(painter, kSize).image;
    EXPECT_EQ(qAlpha(pixel(image, 20, 15)), 0);
    EXPECT_NEAR(qAlpha(pixel(image, 60, 45)), 128, 1.5);
}

TEST(CanvasRenderCache, ZoomedOutBitmapsAreAveraged)
{
    struct Case {
        const char* name;
        std::optional<double> screenScale; // screen pixels per canvas unit
        bool averager;
        std::optional<double> side;
    };
    // The 40-pixel bitmap spans the 80-unit sheet: on screen e = scale × 2.
    const std::vector<Case> cases = {
        {"e = 0.7 draws directly", 0.35, true, std::nullopt},
        {"e = 0.5 averages over 2", 0.25, true, 2.0},
        {"e = 0.01 caps the side at 64", 0.005, true, 64.0},
        {"no screen scale yet", std::nullopt, true, std::nullopt},
        {"filtered view unavailable", 0.25, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CachedFixture f;
        std::optional<double> seenSide;
        auto drawers = f.rec.make();
        if (c.averager) {
            drawers->drawBitmapAverage = [&](Canvas&, const QImage&, double side, const QRectF& source,
                                             raster::BlendMode, double opacity) {
                seenSide = side;
                EXPECT_EQ(source, QRectF(0, 0, 40, 30));
                EXPECT_DOUBLE_EQ(opacity, 1);
            };
        }
        f.in.drawers = drawers;
        f.in.layerRasterViewScale = std::make_shared<ScalaDelloSchermo>(ScalaDelloSchermo{c.screenScale});
        DesignCanvasPainter painter(5, Qt::transparent, {f.target}, 37.8, f.in);
        const QImage image = render(painter, kSize).image;
        EXPECT_EQ(seenSide, c.side);
        EXPECT_EQ(qAlpha(pixel(image, 60, 45)) == 255, !c.side.has_value()) << "drawn directly unless averaged";
    }
}

TEST(CanvasRenderCache, LiveInkCompositing)
{
    struct Case {
        const char* name;
        bool flat;
        bool alphaLock;
        double opacity;
        bool skips;
    };
    const std::vector<Case> cases = {
        {"flat tint, plain layer: straight onto the canvas", true, false, 1, true},
        {"alpha lock always composites", true, true, 1, false},
        {"no flat tint composites", false, false, 1, false},
        {"a half-transparent layer composites", true, false, 0.5, false},
        {"0.99995 counts as full", true, false, 0.99995, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignLayer::Options o;
        o.alphaLock = c.alphaLock;
        o.opacity = c.opacity;
        DesignCanvasInputs in;
        in.stampInkFlatCompositing = c.flat;
        DesignCanvasPainter painter(0, Qt::white, {}, 37.8, in);
        const auto l = layer("a", {}, o);
        EXPECT_EQ(painter.liveInkSkipsSaveLayer(*l), c.skips);
        const LayerInkPaint ink = painter.layerInkPaint(*l);
        EXPECT_EQ(ink.hasColor, c.opacity < 0.9999);
    }
}

TEST(CanvasRenderCache, FreshMachineStrokesOnACachedActiveLayer)
{
    CachedFixture f;
    auto fresh = std::make_shared<MachineStroke>(std::vector<MachineDot>{MachineDot{{10, 10}, 3}}, QColor(Qt::black));
    f.in.freshMachineStrokes = std::vector<MachineStrokePtr>{fresh};
    f.in.stampInkFlatCompositing = true;
    DesignCanvasPainter painter(0, Qt::transparent, {f.target}, 37.8, f.in);
    const auto out = render(painter, kSize);
    EXPECT_EQ(*f.rec.log, (std::vector<std::string>{"image:img:1:normal", "machine:1", "text:t1"}));
    EXPECT_EQ(out.layersOpened, 0) << "flat ink on a plain layer needs no layer";
}

TEST(CanvasRenderCache, LiveVariantsFollowThePointCount)
{
    auto live = rectStroke("live", {10, 10, 5, 5}, kRed);
    DesignCanvasInputs in;
    in.activeStroke = live;
    in.liveInkSymmetry = CanvasSymmetryConfig{QPointF(40, 30), true, false, 0, 0, false};
    DesignCanvasPainter painter(0, Qt::white, {}, 37.8, in);
    const auto first = painter.liveStrokeVariants();
    ASSERT_EQ(first.size(), 2u);
    live->points[0] = testing::pointAt({0, 0});
    EXPECT_EQ(painter.liveStrokeVariants()[1], first[1]) << "same count: the cached copies";
    live->points.push_back(testing::pointAt({1, 1}));
    EXPECT_NE(painter.liveStrokeVariants()[1], first[1]) << "a new point: new copies";
    EXPECT_EQ(painter.liveStrokeVariants()[1]->points.size(), 5u);

    DesignCanvasInputs trivial;
    trivial.activeStroke = live;
    trivial.liveInkSymmetry = CanvasSymmetryConfig{QPointF(40, 30), false, false, 1, 0, false};
    DesignCanvasPainter alone(0, Qt::white, {}, 37.8, trivial);
    ASSERT_EQ(alone.liveStrokeVariants().size(), 1u);
    EXPECT_EQ(alone.liveStrokeVariants()[0], live);
}

TEST(CanvasRenderCache, EngineOrderOnlyWhenTheRangeHasABucketFill)
{
    RecordingDrawers rec;
    auto drawers = rec.make();
    drawers->ordineDelMotore = [](const std::vector<DrawStrokePtr>& strokes) {
        return std::vector<DrawStrokePtr>(strokes.rbegin(), strokes.rend());
    };
    DesignCanvasInputs in;
    in.drawers = drawers;
    DesignCanvasPainter painter(0, Qt::white, {}, 37.8, in);
    auto strokes = plainStrokes(3);
    const auto plain = layer("a", strokes);
    strokes.push_back(rectStroke("stamp.secchiello", {0, 0, 4, 4}, kRed));
    const auto withFill = layer("b", strokes);
    EXPECT_EQ(painter.trattiNellOrdineDelMotore(*plain, 0, 3).front(), plain->strokes[0]);
    EXPECT_EQ(painter.trattiNellOrdineDelMotore(*withFill, 1, 99).front(), withFill->strokes[3]);
    EXPECT_EQ(painter.trattiNellOrdineDelMotore(*withFill, -4, 2).size(), 2u);
    EXPECT_EQ(painter.trattiNellOrdineDelMotore(*withFill, 3, 1).size(), 0u);
}

TEST(PaperGrain, KeyRoundsSizeAndStrength)
{
    EXPECT_EQ(grainPictureKey(QSizeF(1200, 1600), true, 0.35), QStringLiteral("1200x1600_35_true"));
    EXPECT_EQ(grainPictureKey(QSizeF(1200.4, 1599.6), true, 0.354), QStringLiteral("1200x1600_35_true"));
    EXPECT_EQ(grainPictureKey(QSizeF(10, 20), false, 1), QStringLiteral("10x20_100_false"));
}

TEST(PaperGrain, FirstDotAndLattice)
{
    struct Case {
        bool light;
        QPointF centre;
        double alpha;
        QRgb rgb;
    };
    for (const Case& c : std::vector<Case>{{true, {-1.360, -2.272}, 0.030044, qRgb(0, 0, 0)},
                                           {false, {1.061, -2.262}, 0.051324 * 0.85, qRgb(255, 255, 255)}}) {
        const auto dots = grainDots(QSizeF(26, 13), c.light, 1);
        ASSERT_EQ(dots.size(), 6u) << "3 columns and 2 rows";
        EXPECT_NEAR(dots[0].centre.x(), c.centre.x(), 0.001);
        EXPECT_NEAR(dots[0].centre.y(), c.centre.y(), 0.001);
        EXPECT_NEAR(dots[0].color.alphaF(), c.alpha, 1e-4);
        EXPECT_EQ(dots[0].color.rgb() & 0xFFFFFF, c.rgb & 0xFFFFFF);
    }
}

TEST(PaperGrain, PictureCacheIsBounded)
{
    grainPictureCache().clear();
    const std::size_t capacity = grainPictureCache().capacity();
    for (std::size_t i = 0; i < capacity + 5; ++i)
        buildGrainPicture(QSizeF(20 + i, 20), true, 0.5);
    EXPECT_EQ(grainPictureCache().size(), capacity);
    EXPECT_FALSE(grainPictureCache().contains(grainPictureKey(QSizeF(20, 20), true, 0.5))) << "the oldest went";
    EXPECT_TRUE(grainPictureCache().contains(grainPictureKey(QSizeF(20 + capacity + 4, 20), true, 0.5)));
}

TEST(LruCacheTest, UseKeepsAnEntry)
{
    LruCache<int, std::string> cache(2);
    cache.insert(1, "one");
    cache.insert(2, "two");
    EXPECT_EQ(cache.find(1), std::optional<std::string>("one")); // 1 becomes the most recent
    cache.insert(3, "three");
    EXPECT_TRUE(cache.contains(1));
    EXPECT_FALSE(cache.contains(2));
    int made = 0;
    EXPECT_EQ(cache.findOrInsert(3, [&] { ++made; return std::string("x"); }), "three");
    EXPECT_EQ(made, 0);
}

} // namespace
} // namespace canvas_render_cache_test
} // namespace veldc::canvas
