// Needle tip images: sizes, the dot writer and the cluster drawings.

#include "vel_design_core/src/needle_tip_raster.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace needle_tip_raster_test {

using namespace veldc;

namespace {

int alphaAt(const QByteArray& pixels, int n, int x, int y) { return static_cast<uchar>(pixels.at((y * n + x) * 4 + 3)); }

double coverage(const QByteArray& pixels, int n)
{
    qint64 sum = 0;
    for (int i = 0; i < n * n; ++i)
        sum += static_cast<uchar>(pixels.at(i * 4 + 3));
    return static_cast<double>(sum) / (255.0 * n * n);
}

} // namespace

TEST(NeedleTipRaster, RasterSide)
{
    struct Case {
        int requested;
        int side;
    };
    for (const Case c : {Case{96, 256}, Case{132, 264}, Case{256, 512}, Case{900, 512}, Case{-5, 256}})
        EXPECT_EQ(needleClusterTipRasterPx(c.requested), c.side) << c.requested;
}

TEST(NeedleTipRaster, DotWriterKeepsTheLargerAlphaAndClipsAtEdges)
{
    const int n = 32;
    QByteArray pixels(n * n * 4, '\0');
    NeedleDotWriter writer(reinterpret_cast<uchar*>(pixels.data()), n);
    writer.writeDot(10, 10, 6, 6, 0, 1);
    const QByteArray once(pixels.constData(), pixels.size()); // a deep copy
    writer.writeDot(10, 10, 6, 6, 0, 1);
    EXPECT_EQ(pixels, once); // the same dot twice changes nothing
    EXPECT_EQ(alphaAt(pixels, n, 10, 10), 255); // core: (1 - 0)^k
    EXPECT_EQ(alphaAt(pixels, n, 10 + 6, 10), 0);  // d = 1: outside
    // d = 0.5 lies in the ring: (1 - 0.22 / 0.27) * 1 * 0.85 -> round(0.1574 * 255) = 40
    EXPECT_EQ(alphaAt(pixels, n, 13, 10), 40);
    EXPECT_EQ(static_cast<uchar>(pixels.at((10 * n + 10) * 4)), 255); // white where drawn
    EXPECT_EQ(static_cast<uchar>(pixels.at(0)), 0);                   // untouched stays clear

    // A dot past the right edge is clipped: nothing wraps onto the left columns.
    writer.writeDot(n - 1, 20, 8, 8, 0, 1);
    for (int y = 0; y < n; ++y)
        EXPECT_EQ(alphaAt(pixels, n, 0, y), alphaAt(once, n, 0, y));
    EXPECT_GT(alphaAt(pixels, n, n - 1, 20), 200);
}

TEST(NeedleTipRaster, ClusterTipsAreSymmetricAndCovered)
{
    struct Case {
        TattooNeedlePreset preset;
        double minCoverage;
        double maxCoverage;
        bool mirrorX; // left-right symmetric drawing
    };
    // The liner ring (needles every 60 degrees from 0) and the flat row mirror left to right;
    // the shader ring and the magnum's staggered arc do not.
    const Case cases[] = {
        {TattooNeedlePreset::rl7, 0.002, 0.2, true},
        {TattooNeedlePreset::rs11, 0.002, 0.3, false},
        {TattooNeedlePreset::rm9, 0.002, 0.2, false},
        {TattooNeedlePreset::fl7, 0.002, 0.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(needlePresetName(c.preset).toStdString());
        const int n = 256;
        const QByteArray pixels = needleClusterTipPixels(n, c.preset);
        ASSERT_EQ(pixels.size(), n * n * 4);
        const double cover = coverage(pixels, n);
        EXPECT_GT(cover, c.minCoverage);
        EXPECT_LT(cover, c.maxCoverage);
        EXPECT_EQ(pixels, needleClusterTipPixels(n, c.preset)); // pure
        if (c.mirrorX) {
            // Pixel corners are sampled, so the mirror of column x is column n - x.
            int mismatches = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 1; x < n; ++x)
                    mismatches += std::abs(alphaAt(pixels, n, x, y) - alphaAt(pixels, n, n - x, y)) > 1;
            EXPECT_EQ(mismatches, 0);
        }
        // Nothing touches the border rows: the layouts stay inside the square.
        for (int x = 0; x < n; ++x) {
            EXPECT_EQ(alphaAt(pixels, n, x, 0), 0);
            EXPECT_EQ(alphaAt(pixels, n, x, n - 1), 0);
        }
    }
}

TEST(NeedleTipRaster, ImagesAreMadeOnAWorker)
{
    const QImage image = QCoro::waitFor(makeNeedleClusterTipImage(96, TattooNeedlePreset::rl7));
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixelColor(128, 128).alpha(), alphaAt(needleClusterTipPixels(256, TattooNeedlePreset::rl7), 256, 128, 128));
    const QImage footprint = QCoro::waitFor(makeNeedleGpuFootprintTipImage(132, TattooNeedlePreset::rs7));
    EXPECT_EQ(footprint.size(), QSize(264, 264));
}

} // namespace needle_tip_raster_test
