#include "vel_design_core/src/photo_edit_processor.h"

#include "vel_design_core/src/design_raster_tools.h"
#include "platform/async/run_on_worker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veldc {

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double luma(double r, double g, double b)
{
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

std::uint8_t toByte(double c)
{
    return static_cast<std::uint8_t>(std::clamp<qint64>(roundHalfAway(c * 255), 0, 255));
}

// Sharpens red, green and blue of the interior pixels against their 3 x 3 mean; the border
// keeps its values.
void unsharpMask(QByteArray& bytes, int width, int height, double amount)
{
    if (width < 3 || height < 3)
        return;
    const QByteArray copy = bytes; // the means are taken from the unsharpened pixels
    const auto* src = reinterpret_cast<const std::uint8_t*>(copy.constData());
    auto* dst = reinterpret_cast<std::uint8_t*>(bytes.data());
    const qsizetype stride = static_cast<qsizetype>(width) * 4;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const qsizetype at = y * stride + static_cast<qsizetype>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += src[at + dy * stride + dx * 4 + c];
                }
                const double mean = sum / 9.0;
                const double v = src[at + c];
                dst[at + c] = static_cast<std::uint8_t>(std::clamp<qint64>(roundHalfAway(v + (v - mean) * amount), 0, 255));
            }
        }
    }
}

} // namespace

PhotoJob PhotoJob::fromParams(const PhotoEditParams& params, QByteArray bytes, int width, int height)
{
    const PhotoEditParams::Values v = params.clamped();
    PhotoJob job;
    job.bytes = std::move(bytes);
    job.width = width;
    job.height = height;
    job.brightnessOffset = 0.18 * v.brightness;
    job.contrastFactor = 1 + 0.85 * v.contrast;
    job.saturationFactor = 1 + v.saturation;
    job.exposureOffset = 0.35 * v.exposure;
    job.warmth = v.warmth;
    job.highlights = v.highlights;
    job.shadows = v.shadows;
    job.sharpness = v.sharpness;
    job.vignette = v.vignette;
    job.blackPoint = v.blackPoint;
    return job;
}

QByteArray PhotoEditProcessor::processPhoto(const PhotoJob& job)
{
    const int width = job.width;
    const int height = job.height;
    QByteArray bytes = job.bytes;
    if (width < 1 || height < 1 || static_cast<qint64>(width) * height * 4 > bytes.size())
        return bytes;
    auto* px = reinterpret_cast<std::uint8_t*>(bytes.data()); // detaches: the job's bytes stay as they are
    const double blackScale = std::max(0.001, 1 - job.blackPoint);
    const double tone = job.exposureOffset + job.brightnessOffset;
    for (int row = 0; row < height; ++row) {
        // -1 when that dimension has a single pixel.
        const double ny = height < 2 ? -1.0 : 2.0 * row / (height - 1) - 1;
        for (int col = 0; col < width; ++col) {
            std::uint8_t* p = px + 4 * (static_cast<qsizetype>(row) * width + col);
            if (p[3] == 0)
                continue;
            double c[3] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            if (job.blackPoint > 0.001) {
                for (double& v : c)
                    v = clamp01((v - job.blackPoint) / blackScale);
            }
            for (double& v : c)
                v = clamp01((v + tone - 0.5) * job.contrastFactor + 0.5);
            const double y = luma(c[0], c[1], c[2]);
            const double k = y > 0.55 ? 1 - (y - 0.55) * job.highlights * 0.65 : 1 + (0.55 - y) * job.shadows * 0.45;
            for (double& v : c)
                v = clamp01(v * k);
            if (job.saturationFactor != 1) {
                const double y2 = luma(c[0], c[1], c[2]);
                for (double& v : c)
                    v = clamp01(y2 + (v - y2) * job.saturationFactor);
            }
            if (std::abs(job.warmth) > 0.001) {
                c[0] = clamp01(c[0] + 0.08 * job.warmth);
                c[2] = clamp01(c[2] - 0.06 * job.warmth);
            }
            if (job.vignette > 0.001) {
                const double nx = width < 2 ? -1.0 : 2.0 * col / (width - 1) - 1;
                const double d = std::sqrt(nx * nx + ny * ny) * 0.70710678;
                const double t = clamp01((d - 0.45) / 0.55);
                const double factor = 1 - job.vignette * 0.85 * t * t;
                for (double& v : c)
                    v *= factor;
            }
            p[0] = toByte(c[0]);
            p[1] = toByte(c[1]);
            p[2] = toByte(c[2]);
        }
    }
    if (job.sharpness > 0.02)
        unsharpMask(bytes, width, height, 0.55 * job.sharpness);
    return bytes;
}

QCoro::Task<std::optional<QImage>> PhotoEditProcessor::apply(QImage image, PhotoEditParams params)
{
    if (params.isNeutral())
        co_return image;
    std::optional<QByteArray> bytes = rgbaBytesOf(image);
    if (!bytes)
        co_return std::nullopt;
    const int width = image.width();
    const int height = image.height();
    PhotoJob job = PhotoJob::fromParams(params, std::move(*bytes), width, height);
    const QByteArray processed = co_await velplat::runOnWorker(&PhotoEditProcessor::processPhoto, std::move(job));
    co_return imageFromRgbaBytes(processed, width, height);
}

} // namespace veldc
