#include "vel_design_core/src/canvas_memory_budget.h"

#include "vel_design_core/src/record_json.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace veldc {

namespace {

constexpr double kMiB = 1048576.0;
constexpr int kSheetSideCap = 8192;

std::size_t tierIndex(DeviceExportTier tier)
{
    return static_cast<std::size_t>(tier);
}

constexpr std::array<int, 3> kLongSide = {2400, 2800, 3508};
constexpr std::array<int, 3> kMaxLayers = {14, 28, 48};
constexpr std::array<int, 3> kMaxImages = {12, 24, 40};
constexpr std::array<int, 3> kMaxImageMegabytes = {160, 384, 768};
constexpr std::array<qint64, 3> kLimitBytes = {335'544'320, 671'088'640, 1'153'433'600};

QString megabytes(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / kMiB, 'f', 1);
}

int roundToInt(double value)
{
    return static_cast<int>(std::clamp<qint64>(roundHalfAway(value), -2147483647, 2147483647));
}

} // namespace

QString deviceExportTierName(DeviceExportTier tier)
{
    switch (tier) {
    case DeviceExportTier::phone: return QStringLiteral("phone");
    case DeviceExportTier::tablet: return QStringLiteral("tablet");
    case DeviceExportTier::premium: return QStringLiteral("premium");
    }
    return QStringLiteral("tablet");
}

int tierLongSide(DeviceExportTier tier)
{
    return kLongSide.at(tierIndex(tier));
}

int tierMaxImages(DeviceExportTier tier)
{
    return kMaxImages.at(tierIndex(tier));
}

CanvasFormFactor risolviClasseDispositivo(const QSizeF&)
{
    return CanvasFormFactor::esteso;
}

double pxPerCmForDocWidth(double canvasWidthPx, double docWidthMm)
{
    const double cm = docWidthMm / 10;
    if (canvasWidthPx > 0 && cm > 0)
        return canvasWidthPx / cm;
    return 40;
}

QSizeF computeCanvasSizeForDocMm(const QSizeF& available, double docWidthMm, double docHeightMm)
{
    if (available.width() > 0 && available.height() > 0 && docHeightMm != 0) {
        const double r = docWidthMm / docHeightMm;
        if (available.height() * r > available.width())
            return QSizeF(available.width(), available.width() / r);
        return QSizeF(available.height() * r, available.height());
    }
    return QSizeF(clampReal(docWidthMm, 1, 9999), clampReal(docHeightMm, 1, 9999));
}

QSizeF computeExportSizeForDocMm(double longSidePx, double docWidthMm, double docHeightMm)
{
    if (docHeightMm <= docWidthMm) {
        const double other = docWidthMm != 0 ? longSidePx * docHeightMm / docWidthMm : longSidePx;
        return QSizeF(longSidePx, static_cast<double>(roundHalfAway(other)));
    }
    return QSizeF(static_cast<double>(roundHalfAway(longSidePx * docWidthMm / docHeightMm)), longSidePx);
}

int DeviceExportPolicy::exportLongSidePixels(double exportScale, DeviceExportTier tier)
{
    const double scale = clampReal(exportScale, 1, 3);
    return roundToInt(clampReal(tierLongSide(tier) * scale, 1200, 8192));
}

int DeviceExportPolicy::maxLayersForTier(DeviceExportTier tier)
{
    return kMaxLayers.at(tierIndex(tier));
}

PixelDelFoglio pixelDelFoglio(double dpi, double heightMm, double widthMm)
{
    double width = widthMm / 25.4 * dpi;
    double height = heightMm / 25.4 * dpi;
    if (!std::isfinite(width))
        width = 1;
    if (!std::isfinite(height))
        height = 1;
    PixelDelFoglio out;
    const double larger = std::max(width, height);
    if (larger > kSheetSideCap) {
        width *= kSheetSideCap / larger;
        height *= kSheetSideCap / larger;
        out.ridotto = true;
    }
    out.largo = std::max(1, roundToInt(width));
    out.alto = std::max(1, roundToInt(height));
    return out;
}

int latoLungoPx(double dpi, double heightMm, double widthMm)
{
    const PixelDelFoglio sheet = pixelDelFoglio(dpi, heightMm, widthMm);
    return std::max(sheet.alto, sheet.largo);
}

int livelliPossibili(double sheetHeightPx, double sheetWidthPx, qint64 budgetBytes, DeviceExportTier tier)
{
    const int n = DeviceExportPolicy::maxLayersForTier(tier);
    const double longSide = tierLongSide(tier);
    const double tierBytes = static_cast<double>(kLimitBytes.at(tierIndex(tier)));
    const double m = budgetBytes > 0 ? clampReal(static_cast<double>(budgetBytes) / tierBytes, 0.25, 1.0) : 1.0;
    const double area = std::max(sheetHeightPx * sheetWidthPx, 1.0);
    const double raw = std::floor(n * m * (longSide * longSide / std::sqrt(2.0)) / area);
    return static_cast<int>(clampReal(raw, 4, 3.0 * n));
}

int DeviceImageBudgetPolicy::maxImageMegabytes(DeviceExportTier tier)
{
    return kMaxImageMegabytes.at(tierIndex(tier));
}

std::optional<DecodeTarget> DeviceImageBudgetPolicy::decodeTarget(int imageHeight, int imageWidth,
                                                                  DeviceExportTier tier)
{
    const int longSide = tierLongSide(tier);
    if (imageHeight <= 0 || imageWidth <= 0 || std::max(imageHeight, imageWidth) <= longSide)
        return std::nullopt;
    DecodeTarget target;
    if (imageWidth < imageHeight) {
        target.height = longSide;
        target.width = roundToInt(static_cast<double>(imageWidth) * longSide / imageHeight);
    } else {
        target.width = longSide;
        target.height = roundToInt(static_cast<double>(imageHeight) * longSide / imageWidth);
    }
    return target;
}

bool DeviceImageBudgetPolicy::fitsBudget(int imagesOnCanvas, int height, int width, DeviceExportTier tier,
                                         double imagesMegabytes)
{
    if (static_cast<qint64>(imagesOnCanvas) + 1 > tierMaxImages(tier))
        return false;
    const double newMegabytes = static_cast<double>(width) * height * 4 / kMiB;
    return imagesMegabytes + newMegabytes <= maxImageMegabytes(tier);
}

bool DeviceImageBudgetPolicy::fitsUnifiedBudget(int imagesOnCanvas, std::optional<int> uploadHeight,
                                                std::optional<int> uploadWidth, int height, int width,
                                                DeviceExportTier tier, double gpuMegabytes, double imagesMegabytes)
{
    if (!fitsBudget(imagesOnCanvas, height, width, tier, imagesMegabytes))
        return false;
    const double newMegabytes = static_cast<double>(width) * height * 4 / kMiB;
    const double uploadMegabytes =
        static_cast<double>(uploadWidth.value_or(width)) * uploadHeight.value_or(height) * 4 / kMiB;
    const double total = (imagesMegabytes + gpuMegabytes + newMegabytes + uploadMegabytes) * kMiB;
    return total <= static_cast<double>(CanvasMemoryBudget::forTier(tier).limitBytes);
}

qint64 CanvasMemoryFootprint::totalBytes() const
{
    return cpuBytes + gpuLayerBytes + gpuImageBytes + gpuSnapshotBytes + gpuRingBytes;
}

CanvasMemoryFootprint CanvasMemoryFootprint::copyWith(qint64 newCpuBytes) const
{
    CanvasMemoryFootprint copy = *this;
    copy.cpuBytes = newCpuBytes;
    return copy;
}

QString CanvasMemoryFootprint::toString() const
{
    return QStringLiteral("cpu=") + megabytes(cpuBytes) + QStringLiteral("MB gpu=")
        + megabytes(gpuLayerBytes + gpuImageBytes + gpuSnapshotBytes + gpuRingBytes) + QStringLiteral("MB");
}

CanvasMemoryBudget CanvasMemoryBudget::forTier(DeviceExportTier tier)
{
    return CanvasMemoryBudget{tier, kLimitBytes.at(tierIndex(tier))};
}

qint64 CanvasMemoryBudget::evictionTargetBytes() const
{
    return roundHalfAway(static_cast<double>(limitBytes) * 0.85);
}

bool CanvasMemoryBudget::isOverLimit(const CanvasMemoryFootprint& footprint) const
{
    return footprint.totalBytes() > limitBytes;
}

double CanvasMemoryBudget::pressure(const CanvasMemoryFootprint& footprint) const
{
    if (limitBytes <= 0)
        return 0;
    return static_cast<double>(footprint.totalBytes()) / static_cast<double>(limitBytes);
}

QString CanvasMemoryBudget::toString() const
{
    return QStringLiteral("budget(") + deviceExportTierName(tier) + QStringLiteral(", ")
        + QString::number(roundHalfAway(static_cast<double>(limitBytes) / kMiB)) + QStringLiteral("MB)");
}

QString evictionStepName(CanvasMemoryEvictionStep step)
{
    switch (step) {
    case CanvasMemoryEvictionStep::rasterCaches: return QStringLiteral("rasterCaches");
    case CanvasMemoryEvictionStep::hiddenLayerInk: return QStringLiteral("hiddenLayerInk");
    case CanvasMemoryEvictionStep::gpuSnapshots: return QStringLiteral("gpuSnapshots");
    case CanvasMemoryEvictionStep::cpuImageUnload: return QStringLiteral("cpuImageUnload");
    case CanvasMemoryEvictionStep::importRefusal: return QStringLiteral("importRefusal");
    }
    return QString();
}

bool CanvasMemoryLadderRun::refusesImports() const
{
    return std::find(steps.begin(), steps.end(), CanvasMemoryEvictionStep::importRefusal) != steps.end();
}

QString CanvasMemoryLadderRun::toString() const
{
    QStringList names;
    for (const CanvasMemoryEvictionStep step : steps)
        names << evictionStepName(step);
    return QStringLiteral("ladder(") + names.join(QLatin1Char('>')) + QStringLiteral(", freed=")
        + megabytes(std::max<qint64>(0, bytesBefore - bytesAfter)) + QStringLiteral("MB, under=")
        + (bytesAfter <= targetBytes ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')');
}

qint64 MemoriaDelMotore::totale() const
{
    return strokeImageBytes + placedImageBytes + snapshotBytes + cachedImageBytes + composedPieceBytes;
}

QString GpuBatchResult::toString() const
{
    return QStringLiteral("gpuBatch(calls:%1, applied:%2/%3)").arg(calls).arg(applied).arg(sent);
}

} // namespace veldc
