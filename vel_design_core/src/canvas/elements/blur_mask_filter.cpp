#include "vel_design_core/src/canvas/elements/blur_mask_filter.h"

#include "vel_design_core/src/raster/gaussian_blur.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

BlurFilterCache::BlurFilterCache(double clampLow, double clampHigh, std::size_t capacity)
    : m_low(clampLow)
    , m_high(clampHigh)
    , m_cache(capacity)
{
}

BlurMaskFilterPtr BlurFilterCache::filter(double requested)
{
    const double key = std::round(requested * 10);
    const long long k = std::isfinite(key) ? static_cast<long long>(std::clamp(key, -1e15, 1e15)) : 0;
    return m_cache.findOrInsert(k, [&] {
        const double sigma = std::isnan(requested) ? m_low : std::clamp(requested, m_low, m_high);
        return std::make_shared<const BlurMaskFilter>(BlurMaskFilter{sigma});
    });
}

void drawWithBlurMask(Canvas& canvas, const QRectF& bounds, const BlurMaskFilterPtr& filter,
                      QPainter::CompositionMode mode, const std::function<void(QPainter&)>& draw)
{
    QPainter& p = canvas.painter();
    const QTransform t = p.combinedTransform();
    const double scale = std::sqrt(std::abs(t.determinant()));
    const double sigma = filter ? filter->sigma * scale : 0;
    if (!(sigma > 0.05)) {
        p.save();
        p.setCompositionMode(mode);
        draw(p);
        p.restore();
        return;
    }
    const int extent = raster::blurExtent(sigma) + 1;
    const QRect device = t.mapRect(bounds).toAlignedRect().adjusted(-extent, -extent, extent, extent);
    QRect visible = device.intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
    if (p.hasClipping())
        visible = visible.intersected(p.clipBoundingRect().isEmpty() ? QRect()
                                                                     : t.mapRect(p.clipBoundingRect()).toAlignedRect()
                                                                           .adjusted(-1, -1, 1, 1));
    if (visible.isEmpty())
        return;
    // The blur reaches into the visible area from up to `extent` pixels beyond it.
    const QRect work = device.intersected(visible.adjusted(-extent, -extent, extent, extent));
    QImage shape(work.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter sp(&shape);
        sp.setRenderHints(p.renderHints());
        sp.setTransform(t * QTransform::fromTranslate(-work.x(), -work.y()));
        draw(sp);
    }
    const QImage blurred = raster::gaussianBlur(shape, sigma);
    p.save();
    p.resetTransform();
    p.setCompositionMode(mode);
    p.drawImage(work.topLeft(), blurred);
    p.restore();
}

} // namespace veldc::canvas
