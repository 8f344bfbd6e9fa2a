#include "vel_design_core/src/raster/image_compare.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace veldc::raster {

namespace {

QString prepareFolder(const QString& requested)
{
    if (!requested.isEmpty())
        return QDir().mkpath(requested) ? QDir(requested).absolutePath() : QString();
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vel_image_compare_XXXXXX"));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false); // left for a person to look at
    return dir.path();
}

QImage diffImage(const QImage& actual, const QImage& expected, int tolerance)
{
    QImage diff(expected.size(), QImage::Format_ARGB32);
    for (int y = 0; y < expected.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            const int delta = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                        std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
            if (delta > tolerance) {
                d[x] = qRgb(128 + delta / 2, 0, 0);
            } else {
                const int grey = 200 + qGray(e[x]) * 55 / 255;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return diff;
}

} // namespace

ImageCompareResult compareImages(const QImage& actualIn, const QImage& expectedIn, const ImageCompareOptions& options)
{
    ImageCompareResult result;
    const QImage actual = actualIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage expected = expectedIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int tolerance = std::clamp(options.channelTolerance, 0, 255);

    QString what;
    const bool sameSize = actual.size() == expected.size();
    if (!sameSize) {
        what = QStringLiteral("size %1x%2, expected %3x%4")
                   .arg(actual.width())
                   .arg(actual.height())
                   .arg(expected.width())
                   .arg(expected.height());
    } else {
        for (int y = 0; y < expected.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
            const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < expected.width(); ++x) {
                if (a[x] == e[x])
                    continue;
                const int delta = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                            std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
                result.maxChannelDifference = std::max(result.maxChannelDifference, delta);
                if (delta > tolerance)
                    ++result.differingPixels;
            }
        }
        if (result.differingPixels <= options.maxDifferingPixels) {
            result.matches = true;
            return result;
        }
        what = QStringLiteral("%1 pixels differ by more than %2 (largest difference %3, %4 accepted)")
                   .arg(result.differingPixels)
                   .arg(tolerance)
                   .arg(result.maxChannelDifference)
                   .arg(options.maxDifferingPixels);
    }

    const QString folder = prepareFolder(options.outputDir);
    bool written = !folder.isEmpty();
    if (written) {
        const QDir dir(folder);
        written = actual.save(dir.filePath(QStringLiteral("actual.png")))
                  && expected.save(dir.filePath(QStringLiteral("expected.png")));
        if (written && sameSize)
            written = diffImage(actual, expected, tolerance).save(dir.filePath(QStringLiteral("diff.png")));
    }
    if (written) {
        result.outputDir = folder;
        result.message = QStringLiteral("images differ: %1; see %2").arg(what, folder);
    } else {
        result.message = QStringLiteral("images differ: %1; the images could not be written").arg(what);
    }
    return result;
}

} // namespace veldc::raster
