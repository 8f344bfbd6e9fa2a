#include "vel_design_core/src/design_raster_tools.h"

#include <qcoro/qcorotask.h>

#include <QPainter>

#include <gtest/gtest.h>

namespace design_raster_tools_test {

using namespace veldc;

namespace {

QByteArray pixels(std::initializer_list<std::array<int, 4>> list)
{
    QByteArray out;
    for (const auto& p : list) {
        for (int c : p)
            out.append(static_cast<char>(c));
    }
    return out;
}

QByteArray uniform(int width, int height)
{
    return QByteArray(static_cast<qsizetype>(width) * height * 4, '\x80');
}

QString maskText(const QByteArray& mask, int width)
{
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        out += mask[i] ? QLatin1Char('1') : QLatin1Char('0');
        if ((i + 1) % width == 0 && i + 1 < mask.size())
            out += QLatin1Char('/');
    }
    return out;
}

} // namespace

TEST(FloodFillMask, FillsTheRegionsOfTheFixture)
{
    // 8 x 6: a red block (one pixel 22 brighter) walled by blue, a red run ending in a pixel
    // 23 darker, and two transparent areas split by the wall.
    const QImage fixture(QStringLiteral(VEL_SOURCE_TESTDATA "/flood_fill_8x6.png"));
    ASSERT_EQ(fixture.size(), QSize(8, 6));
    const std::optional<QByteArray> rgba = rgbaBytesOf(fixture);
    ASSERT_TRUE(rgba);
    struct Case {
        int x;
        int y;
        const char* mask;
    };
    const Case cases[] = {
        {0, 0, "11100000/11100000/11100000/00100000/00111110/00000000"},
        {1, 1, "11100000/11100000/11100000/00100000/00111110/00000000"},
        {4, 0, "00001111/00001111/00001111/00000000/00000000/00000000"},
        {0, 5, "00000000/00000000/00000000/00000000/11000000/11111111"},
        {3, 0, "00010000/00010000/00010000/00011111/00000000/00000000"},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> mask = floodFillMask(*rgba, 8, 6, c.x, c.y);
        ASSERT_TRUE(mask) << c.x << "," << c.y;
        EXPECT_EQ(maskText(*mask, 8), QString::fromLatin1(c.mask)) << c.x << "," << c.y;
    }
}

TEST(FloodFillMask, ComparesWithTheSeedNotTheNeighbour)
{
    // 255 - 233 = 22 is accepted, 255 - 232 = 23 is not, although 233 and 232 differ by 1.
    const QByteArray row = pixels({{255, 0, 0, 255}, {233, 0, 0, 255}, {232, 0, 0, 255}});
    EXPECT_EQ(maskText(*floodFillMask(row, 3, 1, 0, 0), 3), "110");
    // Seeded at the right: 232 reaches 233 (1) but not 255 (23 away from the seed).
    EXPECT_EQ(maskText(*floodFillMask(row, 3, 1, 2, 0), 3), "011");
}

TEST(FloodFillMask, OpacityClassesAndTheSeed)
{
    // A seed of alpha 100 is not opaque, yet a neighbour of 100 counts as opaque (48 and up):
    // only the neighbour of alpha 30 joins.
    const QByteArray row = pixels({{10, 10, 10, 30}, {10, 10, 10, 100}, {10, 10, 10, 100}});
    EXPECT_EQ(maskText(*floodFillMask(row, 3, 1, 1, 0), 3), "110");
    // Neighbours of a very different colour: the seed alone.
    const QByteArray lone = pixels({{0, 0, 0, 255}, {200, 200, 200, 255}, {0, 0, 0, 255}});
    EXPECT_EQ(maskText(*floodFillMask(lone, 3, 1, 1, 0), 3), "010");
}

TEST(FloodFillMask, RefusesSeedsOutsideAndShortBuffers)
{
    const QByteArray four = uniform(4, 2);
    for (const QPoint seed : {QPoint(-1, 0), QPoint(4, 0), QPoint(0, -1), QPoint(0, 2)})
        EXPECT_FALSE(floodFillMask(four, 4, 2, seed.x(), seed.y())) << seed.x() << "," << seed.y();
    EXPECT_FALSE(floodFillMask(four.left(31), 4, 2, 0, 0));
    EXPECT_TRUE(floodFillMask(four, 4, 2, 3, 1));
}

// Uniform single rows keep these fast: one step a pixel, as in any uniform image.
TEST(FloodFillMask, TwelveMillionStepsStillFill)
{
    const std::optional<QByteArray> full = floodFillMask(uniform(12'000'000, 1), 12'000'000, 1, 6'000'000, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->count('\x01'), 12'000'000);
}

TEST(FloodFillMask, OneStepMoreGivesUp)
{
    EXPECT_FALSE(floodFillMask(uniform(12'000'001, 1), 12'000'001, 1, 0, 0));
}

TEST(FloodFillMask, RunsOnAWorker)
{
    const QByteArray row = pixels({{255, 0, 0, 255}, {233, 0, 0, 255}, {232, 0, 0, 255}});
    const std::optional<QByteArray> mask = QCoro::waitFor(floodFillMaskOnWorker(row, 3, 1, 0, 0));
    ASSERT_TRUE(mask);
    EXPECT_EQ(maskText(*mask, 3), "110");
}

TEST(RasterConversions, RawBytesRoundTrip)
{
    EXPECT_FALSE(QCoro::waitFor(imageFromRgba8888(QByteArray(15, '\x10'), 2, 2)));
    const QByteArray bytes = pixels({{10, 20, 30, 255}, {40, 50, 60, 255}, {5, 6, 7, 8}, {0, 0, 0, 0}});
    const std::optional<QImage> image = QCoro::waitFor(imageFromRgba8888(bytes, 2, 2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(2, 2));
    EXPECT_EQ(QCoro::waitFor(uiImageToRgbaBytes(*image)), bytes);
    EXPECT_FALSE(QCoro::waitFor(uiImageToRgbaBytes(QImage())));
    EXPECT_FALSE(QCoro::waitFor(imageFromRgba8888(bytes, 4, 0)));
}

TEST(RasterConversions, AlphaMask)
{
    const QByteArray bytes = pixels({{10, 20, 30, 255}, {40, 50, 60, 200}, {70, 80, 90, 255}, {1, 2, 3, 4}});
    const QImage image = *imageFromRgbaBytes(bytes, 2, 2);
    EXPECT_FALSE(QCoro::waitFor(applyAlphaMaskToImage(image, QByteArray(3, '\x01'), 2, 2)));
    EXPECT_FALSE(QCoro::waitFor(applyAlphaMaskToImage(image, QByteArray(6, '\x01'), 3, 2)));

    const std::optional<QImage> cleared = QCoro::waitFor(applyAlphaMaskToImage(image, QByteArray(4, '\0'), 2, 2));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(*rgbaBytesOf(*cleared), pixels({{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {1, 2, 3, 0}}));

    const QByteArray mask("\x00\x07\x00\xff", 4);
    const std::optional<QImage> partly = QCoro::waitFor(applyAlphaMaskToImage(image, mask, 2, 2));
    EXPECT_EQ(*rgbaBytesOf(*partly), pixels({{10, 20, 30, 0}, {40, 50, 60, 200}, {70, 80, 90, 0}, {1, 2, 3, 4}}));
}

TEST(RasterConversions, PngOfPicturesAndImages)
{
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(1, 0, 2, 2), QColor(255, 0, 0));
    }
    EXPECT_FALSE(QCoro::waitFor(pictureToPngBytes(picture, 0, 3)));
    EXPECT_FALSE(QCoro::waitFor(pictureToPngBytes(picture, 4, -1)));

    const std::optional<QByteArray> png = QCoro::waitFor(pictureToPngBytes(picture, 4, 3));
    ASSERT_TRUE(png);
    QImage decoded = QImage::fromData(*png, "PNG");
    ASSERT_EQ(decoded.size(), QSize(4, 3));
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(decoded.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(decoded.pixel(2, 1), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(decoded.pixel(3, 2)), 0);

    EXPECT_FALSE(QCoro::waitFor(uiImageToPngBytes(QImage())));
    const std::optional<QByteArray> again = QCoro::waitFor(uiImageToPngBytes(decoded));
    ASSERT_TRUE(again);
    EXPECT_EQ(QImage::fromData(*again, "PNG").convertToFormat(QImage::Format_ARGB32), decoded);
}

} // namespace design_raster_tools_test
