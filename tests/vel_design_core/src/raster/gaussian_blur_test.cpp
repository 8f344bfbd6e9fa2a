// Gaussian blur: identity at sigma 0, symmetric spread, preserved energy, the Gaussian's
// profile across an edge for the kernel and the box passes, and both edge rules.
#include "vel_design_core/src/raster/gaussian_blur.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veldc::raster {
namespace gaussian_blur_test {
namespace {

QRgb rawPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

double alphaSum(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(rawPixel(image, x, y));
    return sum;
}

QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

TEST(GaussianBlur, NoSigmaGivesTheSameImage)
{
    QImage image = transparent(9, 7);
    image.setPixel(3, 2, qRgba(10, 20, 30, 200));
    image.setPixel(8, 6, qRgba(255, 255, 255, 255));
    for (const double sigma : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        const QImage out = gaussianBlur(image, sigma);
        EXPECT_EQ(out, image) << sigma;
        EXPECT_EQ(blurExtent(sigma), 0) << sigma;
    }
}

// A white pixel in the middle of a transparent image: the spread is the same left and right,
// up and down, and along both diagonals, and the total alpha stays. The faint tail rounds to
// 8 bits (values below half a level vanish), hence the few per cent of tolerance.
TEST(GaussianBlur, SinglePixelSpreadsSymmetricallyAndKeepsItsEnergy)
{
    for (const double sigma : {0.8, 1.5, 2.5}) {
        QImage image = transparent(41, 41);
        image.setPixel(20, 20, qRgba(255, 255, 255, 255));
        const QImage out = gaussianBlur(image, sigma);
        EXPECT_NEAR(alphaSum(out), 255.0, 255.0 * 0.06) << sigma;
        EXPECT_LT(qAlpha(rawPixel(out, 20, 20)), 255) << sigma;
        EXPECT_GT(qAlpha(rawPixel(out, 21, 20)), 0) << sigma;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = 0; dx <= 6; ++dx) {
                const int a = qAlpha(rawPixel(out, 20 + dx, 20 + dy));
                EXPECT_NEAR(qAlpha(rawPixel(out, 20 - dx, 20 + dy)), a, 1) << sigma << " " << dx << "," << dy;
                EXPECT_NEAR(qAlpha(rawPixel(out, 20 + dx, 20 - dy)), a, 1) << sigma << " " << dx << "," << dy;
                EXPECT_NEAR(qAlpha(rawPixel(out, 20 + dy, 20 + dx)), a, 1) << sigma << " " << dx << "," << dy;
                // Premultiplied white stays grey-free: colour equals alpha.
                EXPECT_EQ(qRed(rawPixel(out, 20 + dx, 20 + dy)), a);
            }
        }
    }
}

// Large sigmas take the box passes: a white square spreads symmetrically and keeps its energy.
TEST(GaussianBlur, LargeSigmaKeepsSymmetryAndEnergy)
{
    for (const double sigma : {4.0, 9.0}) {
        QImage image = transparent(120, 120);
        for (int y = 52; y < 68; ++y)
            for (int x = 52; x < 68; ++x)
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        const QImage out = gaussianBlur(image, sigma);
        EXPECT_NEAR(alphaSum(out), 255.0 * 256, 255.0 * 256 * 0.01) << sigma;
        EXPECT_GT(qAlpha(rawPixel(out, 52 - static_cast<int>(sigma), 60)), 0) << sigma;
        for (int d = 0; d < 30; ++d) {
            const int right = qAlpha(rawPixel(out, 67 + d, 60));
            EXPECT_NEAR(qAlpha(rawPixel(out, 52 - d, 60)), right, 1) << sigma << " " << d;
            EXPECT_NEAR(qAlpha(rawPixel(out, 60, 52 - d)), right, 1) << sigma << " " << d;
        }
        EXPECT_LE(blurExtent(sigma), static_cast<int>(std::ceil(3.5 * sigma))) << sigma;
        EXPECT_GE(blurExtent(sigma), static_cast<int>(2.5 * sigma)) << sigma;
    }
}

// Across a straight edge the blur follows the Gaussian's cumulative curve: at one sigma
// outside the edge about 15.9 % of the alpha is left, at one sigma inside about 84.1 %.
TEST(GaussianBlur, EdgeProfileFollowsTheGaussian)
{
    for (const double sigma : {2.0, 6.0}) {
        QImage image = transparent(200, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 100; ++x)
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        const QImage out = gaussianBlur(image, sigma, BlurEdge::Clamp);
        for (int x = 80; x < 120; ++x) {
            const double d = x + 0.5 - 100.0; // pixel centre from the edge
            const double expected = 255.0 * 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)));
            EXPECT_NEAR(qAlpha(rawPixel(out, x, 1)), expected, 4.0) << sigma << " at " << x;
        }
    }
}

TEST(GaussianBlur, EdgeRuleDecidesWhatHappensAtTheBorder)
{
    QImage flat(60, 50, QImage::Format_ARGB32_Premultiplied);
    flat.fill(qRgba(40, 80, 120, 200));
    for (const double sigma : {1.5, 5.0}) {
        const QImage clamped = gaussianBlur(flat, sigma, BlurEdge::Clamp);
        EXPECT_EQ(clamped, flat) << sigma;
        const QImage faded = gaussianBlur(flat, sigma, BlurEdge::Transparent);
        EXPECT_LT(qAlpha(rawPixel(faded, 0, 0)), 120) << sigma; // a corner keeps about a quarter
        EXPECT_EQ(rawPixel(faded, 30, 25), rawPixel(flat, 30, 25)) << sigma; // far from every edge
    }
}

TEST(GaussianBlur, AcceptsStraightAlphaInput)
{
    QImage straight(5, 5, QImage::Format_ARGB32);
    straight.fill(qRgba(255, 0, 0, 128));
    const QImage out = gaussianBlur(straight, 1.0, BlurEdge::Clamp);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(rawPixel(out, 2, 2), qRgba(128, 0, 0, 128));
}

} // namespace
} // namespace gaussian_blur_test
} // namespace veldc::raster
