#pragma once
// Rules a layer bake (the raster image kept per layer) must respect: its scale, its pixel
// caps, the guard against committing a blank bake of a layer with stamp strokes, the thinning
// of very long machine strokes, and the fingerprint of a layer's texts. No state.

#include "vel_design_core/src/drawing_models.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <qcoro/qcorotask.h>

#include <vector>

namespace veldc {

struct LayerRasterBakeMetrics {
    static constexpr int kMaxSide = 6144;
    static constexpr qint64 kMaxArea = 16'777'216;

    static double bakeScale(double devicePixelRatio, double exportPixelScale = 1);
    // (0, 0) when a logical side is below 1; the long side is capped at 6144.
    static QSize pixelSizeForLogical(const QSizeF& logical, double scale);
    static bool bakeSideWithinCap(const QSizeF& logical, double scale);
    static bool bakeAreaWithinCap(const QSizeF& logical, double scale);
    static bool bakeWithinCap(const QSizeF& logical, double scale);
};

struct LayerRasterBakeGuard {
    // Whether a bake may be kept: a layer with stamp ink needs some visible pixel in it.
    // The pixel scan runs on a worker.
    static QCoro::Task<bool> shouldCommitBake(QImage baked, const DesignLayer& layer);
    // Some pixel, visited with strideForPixels, has alpha above 9.
    static bool imageHasVisibleInk(const QImage& image);
    static qint64 strideForPixels(qint64 pixelCount, qint64 width, qint64 height);
    static bool layerHasStampInk(const DesignLayer& layer);
};

// Ids of brushes painted with stamped tip images.
bool isStampBrushId(const std::optional<QString>& brushId);

struct MachineStrokeCompact {
    static constexpr std::size_t kBakePoints = 5600;
    static constexpr std::size_t kDefaultMaxPoints = 7200;

    // "machine." strokes above 5600 points are replaced by thinned copies.
    static std::vector<DrawStrokePtr> strokesForBake(const std::vector<DrawStrokePtr>& strokes);
    static DrawStrokePtr compactStroke(const DrawStrokePtr& stroke, std::size_t maxPoints = kDefaultMaxPoints);
    static std::vector<StrokePoint> decimatePoints(const std::vector<StrokePoint>& points, std::size_t count);
};

// A 29-bit fingerprint of the first `count` texts; compared only within one run.
int bakedTextsFingerprint(const std::vector<TextElementPtr>& texts, int count);

} // namespace veldc
