#pragma once
// Normal blur mask filters: a shape drawn blurred by a Gaussian of `sigma` canvas units (scaled
// with the canvas's transform), then composited with the paint's mode. The filters of soft
// erasers and machine strokes are shared per tenth of a sigma through bounded process-wide
// caches; an entry keeps the sigma of the first request with its key.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/canvas/lru_cache.h"

#include <QPainter>
#include <QRectF>

#include <functional>
#include <memory>

namespace veldc::canvas {

struct BlurMaskFilter {
    double sigma = 0;
};

using BlurMaskFilterPtr = std::shared_ptr<const BlurMaskFilter>;

// A cache of filters keyed by round(requested × 10); `clampLow`..`clampHigh` bound the sigma
// a new entry gets. Bounded: the least recently used entries go first.
class BlurFilterCache {
public:
    BlurFilterCache(double clampLow, double clampHigh, std::size_t capacity);

    BlurMaskFilterPtr filter(double requested);
    std::size_t size() const { return m_cache.size(); }
    std::size_t capacity() const { return m_cache.capacity(); }

private:
    double m_low;
    double m_high;
    LruCache<long long, BlurMaskFilterPtr> m_cache;
};

// Draws what `draw` paints (in the canvas's current coordinates, within `bounds`) blurred by
// `filter` onto the current layer of `canvas` with `mode`. Without a filter (or sigma 0) it
// draws straight. The clip in force is kept.
void drawWithBlurMask(Canvas& canvas, const QRectF& bounds, const BlurMaskFilterPtr& filter,
                      QPainter::CompositionMode mode, const std::function<void(QPainter&)>& draw);

} // namespace veldc::canvas
