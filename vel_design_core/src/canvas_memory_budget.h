#pragma once
// Canvas sizes, device tiers and memory budgets: the tier tables and the pure functions the
// render pipeline, image import, layer limits, export and memory ladder call. No state.

#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace veldc {

// Where no tier has been decided yet, tablet applies.
enum class DeviceExportTier { phone, tablet, premium };
enum class CanvasFormFactor { compatto, esteso };

QString deviceExportTierName(DeviceExportTier tier);

// Long side of exports and decoded images: 2400, 2800, 3508 px.
int tierLongSide(DeviceExportTier tier);
// At most 12, 24, 40 images on a canvas.
int tierMaxImages(DeviceExportTier tier);

CanvasFormFactor risolviClasseDispositivo(const QSizeF& screenSize);

// Canvas width / (document width / 10), or 40 when either is not positive.
double pxPerCmForDocWidth(double canvasWidthPx, double docWidthMm);

struct A4CanvasMetrics {
    double canvasWidthPx = 0;
    double docWidthMm = 0;
    double pxPerCm() const { return pxPerCmForDocWidth(canvasWidthPx, docWidthMm); }
};

// The largest rectangle of the document's proportions inside `available`; with an empty
// area, the millimetres clamped to 1..9999.
QSizeF computeCanvasSizeForDocMm(const QSizeF& available, double docWidthMm, double docHeightMm);
QSizeF computeExportSizeForDocMm(double longSidePx, double docWidthMm, double docHeightMm);

struct DeviceExportPolicy {
    // Long side × scale (clamped to 1..3), the product clamped to 1200..8192.
    static int exportLongSidePixels(double exportScale, DeviceExportTier tier);
    // 14, 28, 48.
    static int maxLayersForTier(DeviceExportTier tier);
};

struct PixelDelFoglio {
    int alto = 1;
    int largo = 1;
    bool ridotto = false;
};
// A sheet printed at `dpi`, reduced to at most 8192 px a side.
PixelDelFoglio pixelDelFoglio(double dpi, double heightMm, double widthMm);
int latoLungoPx(double dpi, double heightMm, double widthMm);

// How many layers a sheet of that pixel size may hold within the budget (4 .. 3 × tier max).
int livelliPossibili(double sheetHeightPx, double sheetWidthPx, qint64 budgetBytes, DeviceExportTier tier);

struct DecodeTarget {
    std::optional<int> height;
    std::optional<int> width;
};

struct DeviceImageBudgetPolicy {
    // Limit on decoded images, in MB: 160, 384, 768.
    static int maxImageMegabytes(DeviceExportTier tier);
    // None when the image decodes at natural size; else the long side set to the tier's.
    static std::optional<DecodeTarget> decodeTarget(int imageHeight, int imageWidth, DeviceExportTier tier);
    static bool fitsBudget(int imagesOnCanvas, int height, int width, DeviceExportTier tier, double imagesMegabytes);
    static bool fitsUnifiedBudget(int imagesOnCanvas, std::optional<int> uploadHeight, std::optional<int> uploadWidth,
                                  int height, int width, DeviceExportTier tier, double gpuMegabytes,
                                  double imagesMegabytes);
};

struct CanvasMemoryFootprint {
    qint64 cpuBytes = 0;
    qint64 gpuLayerBytes = 0;
    qint64 gpuImageBytes = 0;
    qint64 gpuSnapshotBytes = 0;
    qint64 gpuRingBytes = 0;

    qint64 totalBytes() const;
    CanvasMemoryFootprint copyWith(qint64 newCpuBytes) const;
    QString toString() const;
};

struct CanvasMemoryBudget {
    DeviceExportTier tier = DeviceExportTier::tablet;
    qint64 limitBytes = 0;

    static CanvasMemoryBudget forTier(DeviceExportTier tier);
    qint64 evictionTargetBytes() const;
    bool isOverLimit(const CanvasMemoryFootprint& footprint) const;
    double pressure(const CanvasMemoryFootprint& footprint) const;
    QString toString() const;
};

enum class CanvasMemoryEvictionStep { rasterCaches, hiddenLayerInk, gpuSnapshots, cpuImageUnload, importRefusal };
QString evictionStepName(CanvasMemoryEvictionStep step);

struct CanvasMemoryLadderRun {
    std::vector<CanvasMemoryEvictionStep> steps;
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;
    qint64 targetBytes = 0;

    bool refusesImports() const;
    QString toString() const;
};

struct MemoriaDelMotore {
    qint64 strokeImageBytes = 0;
    qint64 placedImageBytes = 0;
    qint64 snapshotBytes = 0;
    qint64 cachedImageBytes = 0;
    qint64 composedPieceBytes = 0;

    qint64 totale() const;
};

struct GpuBatchResult {
    int calls = 0;
    int sent = 0;
    int applied = 0;

    QString toString() const;
};

} // namespace veldc
