#pragma once
// Comparison of a rendered image with an expected one, for golden-image tests.
//
// Both images are compared premultiplied, so the hidden colour of transparent pixels does not
// count. On a mismatch actual.png, expected.png and, when the sizes agree, diff.png (differing
// pixels in red over a faint grey copy of the expected image) are written to a folder that the
// message names.

#include <QImage>
#include <QString>

namespace veldc::raster {

struct ImageCompareOptions {
    // The largest difference of one channel (0..255) that still counts as equal.
    int channelTolerance = 0;
    // How many pixels beyond the tolerance are still accepted.
    qint64 maxDifferingPixels = 0;
    // Where the images go on a mismatch; a new folder under the system's temporary folder
    // when empty. Created when missing.
    QString outputDir;
};

struct ImageCompareResult {
    bool matches = false;
    qint64 differingPixels = 0;
    int maxChannelDifference = 0;
    // The folder the images were written to (empty when they match or could not be written).
    QString outputDir;
    // One line for a test failure: what differs and where to look.
    QString message;
};

ImageCompareResult compareImages(const QImage& actual, const QImage& expected, const ImageCompareOptions& options = {});

} // namespace veldc::raster
