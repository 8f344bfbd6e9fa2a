#include "vel_design_core/src/image_eraser.h"

#include "vel_design_core/src/design_raster_tools.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <numbers>

namespace image_eraser_test {

using namespace veldc;

namespace {

DrawStroke eraser(std::vector<QPointF> at, double width, DrawStroke::Options options = {})
{
    std::vector<StrokePoint> points;
    for (const QPointF& p : at) {
        StrokePoint sp;
        sp.position = p;
        points.push_back(sp);
    }
    options.isEraser = true;
    options.seed = 1;
    return DrawStroke(Qt::black, std::move(points), width, options);
}

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, kRawRgbaFormat);
    image.fill(colour);
    return image;
}

ImageElementPtr element(QPointF position, QSizeF size, QImage image)
{
    return std::make_shared<ImageElement>(position, size, std::move(image));
}

QByteArray solid(int width, int height, std::array<int, 4> p)
{
    QByteArray out;
    for (int i = 0; i < width * height; ++i) {
        for (int c : p)
            out.append(static_cast<char>(c));
    }
    return out;
}

std::array<int, 4> at(const QByteArray& bytes, int width, int x, int y)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 4 * (y * width + x);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(ImageEraser, Geometry)
{
    EXPECT_EQ(eraserRadius(eraser({}, 300)), 240);
    EXPECT_EQ(eraserRadius(eraser({}, 0.1)), 0.5);
    DrawStroke::Options scaled;
    scaled.widthScale = 2;
    EXPECT_EQ(eraserRadius(eraser({}, 30, scaled)), 60);

    DrawStroke::Options faint;
    faint.opacityScale = 0;
    EXPECT_EQ(eraserStrength(eraser({}, 10, faint)), 0.02);
    EXPECT_EQ(eraserStrength(eraser({}, 10)), 1);

    DrawStroke::Options pressured;
    pressured.pressureWidth = true;
    EXPECT_DOUBLE_EQ(eraserPressureScale(eraser({}, 10, pressured), 0), 0.55);
    EXPECT_DOUBLE_EQ(eraserPressureScale(eraser({}, 10, pressured), 2), 1.0);
    EXPECT_DOUBLE_EQ(eraserPressureScale(eraser({}, 10, pressured), 0.5), 0.775);
    EXPECT_EQ(eraserPressureScale(eraser({}, 10), 0), 1);

    const ImageElementPtr photo = element({0, 0}, {200, 100}, filled(400, 400, Qt::red));
    EXPECT_DOUBLE_EQ(sceneEraserRadiusToBitmapPx(*photo, 10), 30);
    const ImageElementPtr empty = element({0, 0}, {200, 100}, QImage());
    EXPECT_DOUBLE_EQ(sceneEraserRadiusToBitmapPx(*empty, 10), 10);
}

TEST(ImageEraser, SceneToImagePixels)
{
    const ImageElementPtr e = element({0, 0}, {100, 50}, filled(200, 100, Qt::red));
    struct Case {
        const char* name;
        QPointF scene;
        std::optional<QPoint> pixel;
    };
    const Case cases[] = {
        {"top-left corner", {0, 0}, QPoint(0, 0)},
        {"inside", {10.3, 20.6}, QPoint(20, 41)},
        {"right edge", {100, 25}, QPoint(199, 50)},
        {"just beyond", {100.01, 25}, std::nullopt},
        {"above", {50, -0.01}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenePointToImageBitmapPixel(*e, c.scene), c.pixel) << c.name;

    e->flipX = true;
    EXPECT_EQ(scenePointToImageBitmapPixel(*e, {0, 25}), QPoint(199, 50));
    e->flipX = false;

    // A quarter turn about the centre (50, 25): the scene point maps back into the
    // unrotated frame first.
    const ImageElementPtr square = element({0, 0}, {100, 100}, filled(100, 100, Qt::red));
    square->rotation = std::numbers::pi / 2;
    EXPECT_EQ(scenePointToImageBitmapPixel(*square, {89.5, 29.5}), QPoint(29, 10));
    EXPECT_FALSE(scenePointToImageBitmapPixel(*element({0, 0}, {10, 10}, QImage()), {5, 5}));
}

TEST(ImageEraser, HardAndSoftDisks)
{
    struct Case {
        const char* name;
        double radius;
        double strength;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"half", 1, 0.5, {100, 50, 25, 100}},
        {"full", 1, 1, {0, 0, 0, 0}},
        {"too small", 0.4, 1, {200, 100, 50, 200}},
    };
    for (const Case& c : cases) {
        QByteArray bytes = solid(1, 1, {200, 100, 50, 200});
        eraseDiskOnRgba(bytes, 1, 1, 0, 0, false, c.radius, c.strength);
        EXPECT_EQ(at(bytes, 1, 0, 0), c.expected) << c.name;
    }

    // Soft, r = 2, s = 0.5: the centre keeps 1 - s; at distance 1, k = 0.75 gives a weight of
    // 0.84375 x 0.5, so 200 x 0.578125 = 115.6; at distance r nothing changes.
    QByteArray row = solid(5, 1, {200, 200, 200, 200});
    eraseDiskOnRgba(row, 5, 1, 2, 0, true, 2, 0.5);
    EXPECT_EQ(at(row, 5, 2, 0), (std::array<int, 4>{100, 100, 100, 100}));
    EXPECT_EQ(at(row, 5, 1, 0), (std::array<int, 4>{116, 116, 116, 116}));
    EXPECT_EQ(at(row, 5, 3, 0), (std::array<int, 4>{116, 116, 116, 116}));
    EXPECT_EQ(at(row, 5, 0, 0), (std::array<int, 4>{200, 200, 200, 200}));
    EXPECT_EQ(at(row, 5, 4, 0), (std::array<int, 4>{200, 200, 200, 200}));
}

TEST(ImageEraser, StampsCoverTheirSquare)
{
    QByteArray untouched = solid(7, 7, {9, 9, 9, 9});
    const EraserStampMask blank{QByteArray(4, '\0'), 2, 2};
    eraseStampOnRgba(untouched, 7, 7, 3, 3, blank, 2, 1, false);
    EXPECT_EQ(untouched, solid(7, 7, {9, 9, 9, 9}));
    EXPECT_FALSE((EraserStampMask{QByteArray(3, '\xff'), 2, 2}.isUsable()));

    // A single opaque sample stretched over the square of side 2r = 4 centred on (3, 3):
    // columns and rows 1 to 4, corners included although they lie beyond r.
    QByteArray bytes = solid(7, 7, {9, 9, 9, 9});
    const EraserStampMask dot{QByteArray(1, '\xff'), 1, 1};
    eraseStampOnRgba(bytes, 7, 7, 3, 3, dot, 2, 1, false);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool inSquare = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(at(bytes, 7, x, y)[3], inSquare ? 0 : 9) << x << "," << y;
        }
    }
    EXPECT_EQ(dot.sampleAt(0.99, 0), 255);
    EXPECT_EQ(dot.sampleAt(1, 0), 0);
    EXPECT_EQ(dot.sampleAt(-0.01, 0.5), 0);
}

TEST(ImageEraser, StrokeOnScratchPads)
{
    const ImageElementPtr e = element({0, 0}, {10, 10}, filled(10, 10, QColor(0, 0, 255)));
    EraserScratchPads pads;
    pads.insert(e->id, *QCoro::waitFor(loadEraserImageScratchPad(*e)));
    ASSERT_EQ(pads[e->id].bytes.size(), 400);

    // From outside into the element: only the inside end is erased.
    const QSet<QString> touched =
        eraseStrokeOnEraserScratchPads({e}, pads, eraser({{-20, 5.5}, {5.5, 5.5}}, 1), 1, nullptr, 0.2);
    EXPECT_EQ(touched, QSet<QString>{e->id});
    const QByteArray& bytes = pads[e->id].bytes;
    EXPECT_EQ(at(bytes, 10, 5, 5)[3], 0);
    EXPECT_EQ(at(bytes, 10, 1, 5)[3], 255);
    EXPECT_EQ(at(bytes, 10, 3, 5)[3], 255);

    // A one-point stroke outside attempts nothing; a longer one always counts.
    EXPECT_TRUE(eraseStrokeOnEraserScratchPads({e}, pads, eraser({{50, 50}}, 1), 1, nullptr, 0.2).isEmpty());
    EXPECT_EQ(eraseStrokeOnEraserScratchPads({e}, pads, eraser({{50, 50}, {60, 60}}, 1), 1, nullptr, 0.2),
              QSet<QString>{e->id});
    e->locked = true;
    EXPECT_TRUE(eraseStrokeOnEraserScratchPads({e}, pads, eraser({{5, 5}}, 1), 1, nullptr, 0.2).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(loadEraserImageScratchPad(*e)));
}

TEST(ImageEraser, FromIndexErasesOnlyTheNewSegments)
{
    const ImageElementPtr e = element({0, 0}, {20, 20}, filled(20, 20, Qt::green));
    EraserScratchPads pads;
    pads.insert(e->id, *QCoro::waitFor(loadEraserImageScratchPad(*e)));
    const DrawStroke stroke = eraser({{2.5, 2.5}, {2.5, 10.5}, {15.5, 10.5}}, 1);
    eraseStrokeOnEraserScratchPads({e}, pads, stroke, 2, nullptr, 0.2);
    const QByteArray& bytes = pads[e->id].bytes;
    EXPECT_EQ(at(bytes, 20, 2, 6)[3], 255); // first segment: already done
    EXPECT_EQ(at(bytes, 20, 9, 10)[3], 0); // second segment
}

TEST(ImageEraser, FlushKeepsTheImageFromBeforeTheGesture)
{
    const ImageElementPtr e = element({0, 0}, {4, 4}, filled(4, 4, Qt::red));
    const qint64 original = e->image.cacheKey();
    EraserScratchPads pads;
    pads.insert(e->id, *QCoro::waitFor(loadEraserImageScratchPad(*e)));
    RetiredImages retired;
    EXPECT_FALSE(flushEraserScratchPadsToImages({e}, pads, {}, retired));

    eraseDiskOnRgba(pads[e->id].bytes, 4, 4, 0, 0, false, 1, 1);
    ASSERT_TRUE(flushEraserScratchPadsToImages({e}, pads, {e->id}, retired));
    const QImage intermediate = e->image;
    EXPECT_EQ(qAlpha(intermediate.pixel(0, 0)), 0);
    EXPECT_EQ(retired.value(e->id).cacheKey(), original);

    ASSERT_TRUE(flushEraserScratchPadsToImages({e}, pads, {e->id}, retired));
    EXPECT_EQ(retired.value(e->id).cacheKey(), original);
    EXPECT_NE(e->image.cacheKey(), intermediate.cacheKey());
    // Nobody but this test holds the intermediate image any more.
    EXPECT_TRUE(intermediate.isDetached());
}

TEST(ImageEraser, StampMaskFromATipImage)
{
    QImage tip(2, 1, QImage::Format_ARGB32);
    tip.setPixel(0, 0, qRgba(255, 255, 255, 255));
    tip.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const std::optional<EraserStampMask> mask = loadEraserStampMask(tip);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->alpha, QByteArray("\xff\x00", 2));
    EXPECT_FALSE(loadEraserStampMask(QImage()));
    EXPECT_FALSE(loadEraserStampMask(filled(1025, 1024, Qt::white)));
}

TEST(ImageEraser, CanvasPathRedrawsTheImage)
{
    const ImageElementPtr e = element({0, 0}, {20, 20}, filled(20, 20, Qt::red));
    const qint64 original = e->image.cacheKey();
    RetiredImages retired;
    EXPECT_FALSE(eraseStrokeOnImageCanvas(*e, eraser({{40, 40}}, 3), 1, retired));
    EXPECT_EQ(e->image.cacheKey(), original);

    ASSERT_TRUE(eraseStrokeOnImagesCanvas({e}, eraser({{10, 10}}, 3), 1, retired));
    EXPECT_EQ(qAlpha(e->image.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(e->image.pixel(0, 0)), 255);
    EXPECT_EQ(retired.value(e->id).cacheKey(), original);

    // Soft: the centre is thinned, not cleared, and the blur reaches a little further.
    DrawStroke::Options soft;
    soft.softEraser = true;
    soft.opacityScale = 0.5;
    const ImageElementPtr f = element({0, 0}, {20, 20}, filled(20, 20, Qt::red));
    ASSERT_TRUE(eraseStrokeOnImageCanvas(*f, eraser({{10, 10}}, 3, soft), 1, retired));
    const int centre = qAlpha(f->image.pixel(10, 10));
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 255);
    EXPECT_EQ(qAlpha(f->image.pixel(0, 0)), 255);

    f->locked = true;
    EXPECT_FALSE(eraseStrokeOnImageCanvas(*f, eraser({{10, 10}}, 3), 1, retired));
}

TEST(CloneStamp, CopiesFromTheSourceOffset)
{
    // Anchors (10, 10) and (40, 10): sources lie 30 pixels to the right.
    QByteArray bytes = solid(60, 20, {100, 100, 100, 100});
    for (int y = 0; y < 20; ++y) {
        for (int x = 35; x < 60; ++x) {
            char* p = bytes.data() + 4 * (y * 60 + x);
            p[0] = static_cast<char>(200);
            p[1] = 0;
            p[2] = 50;
            p[3] = static_cast<char>(250);
        }
    }
    cloneStampDiskOnRgba(bytes, 60, 20, 10, 10, 3, 10, 10, 40, 10);
    // Centre: 0.9 source + 0.1 target.
    EXPECT_EQ(at(bytes, 60, 10, 10), (std::array<int, 4>{190, 10, 55, 235}));
    // Beyond the disk: untouched.
    EXPECT_EQ(at(bytes, 60, 14, 10), (std::array<int, 4>{100, 100, 100, 100}));

    // Near the right edge the sources fall outside the buffer: nothing changes there.
    const QByteArray before = bytes;
    cloneStampDiskOnRgba(bytes, 60, 20, 55, 10, 3, 10, 10, 40, 10);
    EXPECT_EQ(bytes, before);

    // A line needs both ends on the element.
    const ImageElementPtr e = element({0, 0}, {60, 20}, filled(60, 20, Qt::red));
    cloneStampLineOnImageRgba(*e, bytes, 60, 20, {-5, 10.5}, {12.5, 10.5}, 3, 10, 10, 40, 10);
    EXPECT_EQ(bytes, before);
    // Stamps every 2.5 pixels from (5, 10) to (12, 10), each pulling towards the source.
    cloneStampLineOnImageRgba(*e, bytes, 60, 20, {5.5, 10.5}, {12.5, 10.5}, 3, 10, 10, 40, 10);
    EXPECT_GE(at(bytes, 60, 5, 10)[0], 190);
    EXPECT_GT(at(bytes, 60, 14, 10)[0], 100);
    EXPECT_EQ(at(bytes, 60, 1, 10), (std::array<int, 4>{100, 100, 100, 100}));
}

} // namespace image_eraser_test
