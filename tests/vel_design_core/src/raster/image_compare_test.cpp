// The golden-image comparison: tolerance, accepted pixel counts, and the files left behind for
// a person to look at when images differ.
#include "vel_design_core/src/raster/image_compare.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veldc::raster {
namespace image_compare_test {
namespace {

QImage solid(int w, int h, QRgb argb)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

TEST(ImageCompare, EqualImagesMatchAndWriteNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    ImageCompareOptions options;
    options.outputDir = out;
    const ImageCompareResult r = compareImages(solid(8, 8, 0xff336699), solid(8, 8, 0xff336699), options);
    EXPECT_TRUE(r.matches);
    EXPECT_EQ(r.differingPixels, 0);
    EXPECT_FALSE(QFileInfo::exists(out));
}

struct ToleranceCase {
    const char* name;
    int changedBy;      // added to the red channel of some pixels
    int changedPixels;  // how many pixels
    int tolerance;
    qint64 accepted;
    bool matches;
};

const ToleranceCase kTolerance[] = {
    {"within_tolerance", 3, 10, 3, 0, true},
    {"beyond_tolerance", 4, 10, 3, 0, false},
    {"few_pixels_accepted", 40, 5, 0, 5, true},
    {"one_pixel_too_many", 40, 6, 0, 5, false},
};

class ImageCompareTolerance : public testing::TestWithParam<ToleranceCase> {};

TEST_P(ImageCompareTolerance, DecidesByChannelDifferenceAndCount)
{
    const ToleranceCase& c = GetParam();
    const QImage expected = solid(10, 10, qRgba(100, 100, 100, 255));
    QImage actual = expected.copy();
    for (int i = 0; i < c.changedPixels; ++i)
        actual.setPixel(i, 3, qRgba(100 + c.changedBy, 100, 100, 255));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImageCompareOptions options;
    options.channelTolerance = c.tolerance;
    options.maxDifferingPixels = c.accepted;
    options.outputDir = dir.filePath(QStringLiteral("golden"));
    const ImageCompareResult r = compareImages(actual, expected, options);
    EXPECT_EQ(r.matches, c.matches) << r.message.toStdString();
    EXPECT_EQ(r.maxChannelDifference, c.changedBy);
    EXPECT_EQ(r.differingPixels, c.changedBy > c.tolerance ? c.changedPixels : 0);
    EXPECT_EQ(QFileInfo::exists(options.outputDir + QStringLiteral("/diff.png")), !c.matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageCompareTolerance, testing::ValuesIn(kTolerance),
                         [](const testing::TestParamInfo<ToleranceCase>& info) { return std::string(info.param.name); });

TEST(ImageCompare, MismatchNamesTheFolderWithActualAndDiff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImageCompareOptions options;
    options.outputDir = dir.filePath(QStringLiteral("case"));
    QImage actual = solid(6, 4, 0xffffffff);
    actual.setPixel(2, 1, 0xff000000);
    const ImageCompareResult r = compareImages(actual, solid(6, 4, 0xffffffff), options);
    ASSERT_FALSE(r.matches);
    EXPECT_EQ(QDir(r.outputDir), QDir(options.outputDir));
    EXPECT_TRUE(r.message.contains(r.outputDir)) << r.message.toStdString();
    const QImage writtenActual(QDir(r.outputDir).filePath(QStringLiteral("actual.png")));
    const QImage diff(QDir(r.outputDir).filePath(QStringLiteral("diff.png")));
    ASSERT_FALSE(writtenActual.isNull());
    ASSERT_FALSE(diff.isNull());
    EXPECT_EQ(writtenActual.pixel(2, 1), 0xff000000);
    // The differing pixel stands out in red; the others do not.
    EXPECT_GT(qRed(diff.pixel(2, 1)), 128);
    EXPECT_EQ(qGreen(diff.pixel(2, 1)), 0);
    EXPECT_EQ(qRed(diff.pixel(0, 0)), qGreen(diff.pixel(0, 0)));
}

TEST(ImageCompare, DifferentSizesNeverMatch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImageCompareOptions options;
    options.channelTolerance = 255;
    options.maxDifferingPixels = 1000;
    options.outputDir = dir.path();
    const ImageCompareResult r = compareImages(solid(5, 5, 0xff000000), solid(5, 6, 0xff000000), options);
    EXPECT_FALSE(r.matches);
    EXPECT_TRUE(r.message.contains(QStringLiteral("5x5"))) << r.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("actual.png"))));
}

TEST(ImageCompare, HiddenColourOfTransparentPixelsDoesNotCount)
{
    const ImageCompareResult r = compareImages(solid(3, 3, 0x00ff0000), solid(3, 3, 0x0000ff00));
    EXPECT_TRUE(r.matches) << r.message.toStdString();
}

TEST(ImageCompare, WithoutAFolderWritesToANewTemporaryOne)
{
    const ImageCompareResult r = compareImages(solid(2, 2, 0xff000000), solid(2, 2, 0xffffffff));
    ASSERT_FALSE(r.matches);
    ASSERT_FALSE(r.outputDir.isEmpty());
    EXPECT_TRUE(r.outputDir.startsWith(QDir::tempPath()));
    EXPECT_TRUE(QFileInfo::exists(QDir(r.outputDir).filePath(QStringLiteral("actual.png"))));
    QDir(r.outputDir).removeRecursively();
}

} // namespace
} // namespace image_compare_test
} // namespace veldc::raster
