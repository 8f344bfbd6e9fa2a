#include "vel_design_core/src/canvas/canvas.h"

#include <QtDebug>

namespace veldc::canvas {

Canvas::Canvas(QImage& target)
    : m_stack(target)
{
    m_stack.painter().setRenderHint(QPainter::Antialiasing);
}

Canvas::~Canvas()
{
    restoreToCount(0);
}

QPainter& Canvas::painter()
{
    return m_stack.painter();
}

void Canvas::save()
{
    m_stack.painter().save();
    m_entries.push_back(Entry::state);
}

void Canvas::saveLayer(const std::optional<QRectF>& bounds, double opacity, raster::BlendMode mode,
                       const std::optional<raster::ColorMatrix>& filter)
{
    m_stack.saveLayer(bounds, opacity, mode, filter);
    m_entries.push_back(Entry::layer);
    ++m_layersOpened;
}

void Canvas::restore()
{
    if (m_entries.empty())
        return;
    const Entry entry = m_entries.back();
    m_entries.pop_back();
    if (entry == Entry::layer)
        m_stack.restore();
    else
        m_stack.painter().restore();
}

void Canvas::restoreToCount(int count)
{
    while (saveCount() > std::max(count, 0))
        restore();
}

int Canvas::saveCount() const
{
    return static_cast<int>(m_entries.size());
}

int Canvas::layerDepth() const
{
    return m_stack.depth();
}

void Canvas::drawImageRect(const QImage& image, const QRectF& source, const QRectF& destination,
                           FilterQuality quality, double opacity, raster::BlendMode mode)
{
    if (image.isNull() || destination.isEmpty())
        return;
    const bool direct = raster::effectiveOpacity(opacity) >= 1.0f && mode == raster::BlendMode::SourceOver;
    if (!direct)
        saveLayer(destination, opacity, mode);
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, quality != FilterQuality::none);
    p.drawImage(destination, image, source);
    p.restore();
    if (!direct)
        restore();
}

QImage newCanvasImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace veldc::canvas
