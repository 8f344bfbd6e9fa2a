#include "vel_design_core/src/needle_tip_raster.h"

#include "platform/async/run_on_worker.h"
#include "vel_design_core/src/record_json.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>

namespace veldc {

namespace {


std::atomic<NeedleFootprintPixelFunction> g_footprintPixels{nullptr};

QByteArray footprintOrClusterPixels(int n, TattooNeedlePreset preset)
{
    if (const auto function = g_footprintPixels.load())
        return function(n, preset);
    return needleClusterTipPixels(n, preset);
}

} // namespace

int needleClusterTipRasterPx(int requestedSize)
{
    const qint64 doubled = 2 * static_cast<qint64>(requestedSize);
    return static_cast<int>(std::clamp<qint64>(doubled, 256, 512));
}

void NeedleDotWriter::writeDot(double x0, double y0, double majorRadius, double minorRadius, double angle,
                               double strength, double sharpness)
{
    if (!(majorRadius > 0) || !std::isfinite(majorRadius) || !std::isfinite(x0) || !std::isfinite(y0) || m_n <= 0)
        return;
    const double aspect = clampReal(minorRadius / majorRadius, 0.25, 1);
    const double m = clampReal(strength, 0.45, 1);
    const auto column = [this](double value) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(m_n - 1)));
    };
    const int left = column(std::floor(x0 - majorRadius - 1));
    const int right = column(std::ceil(x0 + majorRadius + 1));
    const int top = column(std::floor(y0 - majorRadius - 1));
    const int bottom = column(std::ceil(y0 + majorRadius + 1));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int j = top; j <= bottom; ++j) {
        for (int i = left; i <= right; ++i) {
            const double dx = i - x0;
            const double dy = j - y0;
            const double u = dx * c + dy * s;
            const double w = (-dx * s + dy * c) / aspect;
            const double d = std::sqrt(u * u + w * w) / majorRadius;
            double a;
            if (d >= 1)
                continue;
            if (d <= 0.28)
                a = std::pow(1 - d / 0.28, sharpness);
            else if (d <= 0.55)
                a = (1 - (d - 0.28) / 0.27) * m * 0.85;
            else
                a = m * std::pow(1 - (d - 0.55) / 0.45, 2) * 0.35;
            if (!(a > 0.01))
                continue;
            const int alpha = static_cast<int>(std::clamp<qint64>(roundHalfAway(a * 255), 0, 255));
            uchar* px = m_pixels + (static_cast<qsizetype>(j) * m_n + i) * 4;
            if (px[3] < alpha) {
                px[0] = 255;
                px[1] = 255;
                px[2] = 255;
                px[3] = static_cast<uchar>(alpha);
            }
        }
    }
}

QByteArray needleClusterTipPixels(int n, TattooNeedlePreset preset)
{
    n = std::clamp(n, 1, 4096);
    QByteArray pixels(static_cast<qsizetype>(n) * n * 4, '\0');
    NeedleDotWriter writer(reinterpret_cast<uchar*>(pixels.data()), n);
    const double c = n / 2.0;
    const double b = TattooNeedlePresetX::barSpreadPx(preset);
    const auto tracks = TattooNeedlePresetX::trackConfigs(preset);
    const double big = static_cast<double>(n);

    const auto extentOf = [&](double squash) {
        double ext = 0;
        for (const auto& t : tracks)
            ext = std::max({ext, std::abs(t.across * b), std::abs(t.along * b * squash)});
        return std::max(ext, 1e-6);
    };

    switch (TattooNeedlePresetX::tipFootprint(preset)) {
    case NeedleTipFootprint::roundLiner: {
        const double e = 0.82 * c / extentOf(0.58);
        const double r0 = std::clamp(TattooNeedlePresetX::baseDotRadius(preset) * e * 0.28, 0.85, 0.072 * big);
        for (const auto& t : tracks) {
            const double z = std::clamp(t.sizeScale, 0.5, 1.2);
            const double v = (0.9 + 0.1 * z) * r0;
            writer.writeDot(t.across * b * e + c, t.along * b * e * 0.58 + c, 1.72 * v, 0.54 * v, 0, t.flowScale, 3.1);
        }
        break;
    }
    case NeedleTipFootprint::roundShader: {
        const double e = 0.76 * c / extentOf(0.72);
        const double r0 = std::clamp(b * e * 0.22, 1.1, 0.09 * big);
        for (const auto& t : tracks) {
            const double z = std::clamp(t.sizeScale, 0.5, 1.2);
            const double v = (0.84 + 0.16 * z) * r0;
            writer.writeDot(t.across * b * e + c, t.along * b * e * 0.72 + c, 1.85 * v, 0.88 * v, 0, t.flowScale, 1.6);
        }
        break;
    }
    case NeedleTipFootprint::roundMagnum: {
        const double r0 = std::clamp(0.04 * c, 1.1, 0.082 * big);
        for (const auto& t : tracks) {
            const double z = std::clamp(t.sizeScale, 0.5, 1.2);
            const double phi = t.across * 0.4 * std::numbers::pi + std::numbers::pi / 2;
            const double v = (0.86 + 0.14 * z) * r0;
            writer.writeDot(std::cos(phi) * 0.36 * c + c, std::sin(phi) * 0.36 * c * 0.58 + t.lag * b * 0.11 + c,
                            1.95 * v, 0.7 * v, phi + std::numbers::pi / 2, t.flowScale, 2.35);
        }
        break;
    }
    case NeedleTipFootprint::flatMagnum:
    case NeedleTipFootprint::flatSingle: {
        const double e = 0.34 * c / std::max(b, 1.0);
        const double r0 = std::clamp(b * e * 0.24, 1.0, 0.085 * big);
        for (const auto& t : tracks) {
            const double z = std::clamp(t.sizeScale, 0.5, 1.2);
            const double v = (0.82 + 0.18 * z) * r0;
            writer.writeDot(t.across * b * e + c, t.lag * b * e * 0.55 + c, 1.95 * v, 0.65 * v, 0, t.flowScale, 1.9);
        }
        break;
    }
    }
    return pixels;
}

void setNeedleGpuFootprintPixelFunction(NeedleFootprintPixelFunction function) { g_footprintPixels.store(function); }

QImage imageFromRgbaPixels(const QByteArray& pixels, int n)
{
    if (n <= 0 || pixels.size() != static_cast<qsizetype>(n) * n * 4)
        return {};
    QImage image(n, n, QImage::Format_RGBA8888);
    for (int row = 0; row < n; ++row)
        std::memcpy(image.scanLine(row), pixels.constData() + static_cast<qsizetype>(row) * n * 4, static_cast<size_t>(n) * 4);
    return image;
}

QCoro::Task<QImage> makeNeedleClusterTipImage(int requestedSize, TattooNeedlePreset preset)
{
    const int n = needleClusterTipRasterPx(requestedSize);
    const QByteArray pixels = co_await velplat::runOnWorker(&needleClusterTipPixels, n, preset);
    co_return imageFromRgbaPixels(pixels, n);
}

QCoro::Task<QImage> makeNeedleGpuFootprintTipImage(int requestedSize, TattooNeedlePreset preset)
{
    const int n = needleClusterTipRasterPx(requestedSize);
    if (g_footprintPixels.load() == nullptr) {
        static std::atomic_bool warned{false};
        if (!warned.exchange(true))
            qWarning() << "[pennelli] no needle footprint model installed; footprint tips use the cluster drawing";
    }
    const QByteArray pixels = co_await velplat::runOnWorker(&footprintOrClusterPixels, n, preset);
    co_return imageFromRgbaPixels(pixels, n);
}

} // namespace veldc
