// The 4 x 5 colour matrix on premultiplied pixels: straight colours in, offsets in 0..255.
#include "vel_design_core/src/raster/color_matrix.h"

#include "vel_design_core/src/raster/raster_error.h"

#include <QImage>

#include <gtest/gtest.h>

namespace veldc::raster {
namespace color_matrix_test {
namespace {

QRgb rawPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Alpha from the input's red, colour a fixed orange: a coverage-to-colour filter.
ColorMatrix coverageToOrange()
{
    ColorMatrix c;
    c.m = {0, 0, 0, 0, 255,
           0, 0, 0, 0, 128,
           0, 0, 0, 0, 0,
           1, 0, 0, 0, 0};
    return c;
}

struct MatrixCase {
    const char* name;
    ColorMatrix matrix;
    QRgb input;    // premultiplied
    QRgb expected; // premultiplied
};

const MatrixCase kCases[] = {
    {"identity_opaque", ColorMatrix::identity(), qRgba(10, 200, 30, 255), qRgba(10, 200, 30, 255)},
    {"identity_translucent", ColorMatrix::identity(), qRgba(10, 60, 30, 100), qRgba(10, 60, 30, 100)},
    // 0.299 * 255 = 76.2
    {"greyscale_red", ColorMatrix::greyscale(), qRgba(255, 0, 0, 255), qRgba(76, 76, 76, 255)},
    // 0.587 * 255 = 149.7
    {"greyscale_green", ColorMatrix::greyscale(), qRgba(0, 255, 0, 255), qRgba(150, 150, 150, 255)},
    {"greyscale_white", ColorMatrix::greyscale(), qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255)},
    // Straight red 255 at alpha 128: grey 76.2, premultiplied 38.3.
    {"greyscale_translucent", ColorMatrix::greyscale(), qRgba(128, 0, 0, 128), qRgba(38, 38, 38, 128)},
    {"invert_red", ColorMatrix::invert(), qRgba(255, 0, 0, 255), qRgba(0, 255, 255, 255)},
    {"invert_grey", ColorMatrix::invert(), qRgba(55, 55, 55, 255), qRgba(200, 200, 200, 255)},
    // Straight (127.5, 0, 0) at alpha 128 inverts to (127.5, 255, 255): premultiplied 64, 128, 128.
    {"invert_translucent", ColorMatrix::invert(), qRgba(64, 0, 0, 128), qRgba(64, 128, 128, 128)},
    {"invert_transparent", ColorMatrix::invert(), qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
    // Alpha becomes the input's straight red: 51 -> orange at alpha 51 (0.2).
    {"coverage_colour", coverageToOrange(), qRgba(51, 0, 0, 255), qRgba(51, 26, 0, 51)},
};

class ColorMatrixTable : public testing::TestWithParam<MatrixCase> {};

TEST_P(ColorMatrixTable, MapsThePixel)
{
    const MatrixCase& c = GetParam();
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(c.input);
    c.matrix.apply(image);
    const QRgb got = rawPixel(image, 1, 0);
    EXPECT_EQ(got, c.expected) << std::hex << "got " << got << " expected " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Matrices, ColorMatrixTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST(ColorMatrix, AppliesOnlyInsideTheArea)
{
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(255, 0, 0, 255));
    ColorMatrix::invert().apply(image, QRect(1, 0, 2, 1));
    EXPECT_EQ(rawPixel(image, 0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(rawPixel(image, 1, 0), qRgba(0, 255, 255, 255));
    EXPECT_EQ(rawPixel(image, 2, 0), qRgba(0, 255, 255, 255));
    EXPECT_EQ(rawPixel(image, 3, 0), qRgba(255, 0, 0, 255));
}

TEST(ColorMatrix, MayGiveTransparentPixelsColour)
{
    ColorMatrix fill = ColorMatrix::identity();
    fill.m[19] = 255; // alpha offset: everything becomes opaque
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    fill.apply(image);
    EXPECT_EQ(rawPixel(image, 0, 0), qRgba(0, 0, 0, 255));
}

TEST(ColorMatrix, RefusesOtherFormats)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    EXPECT_THROW(ColorMatrix::greyscale().apply(image), RasterError);
}

} // namespace
} // namespace color_matrix_test
} // namespace veldc::raster
