#include "vel_design_core/src/raster/layer_stack.h"

#include "vel_design_core/src/raster/raster_error.h"
#include "vel_design_core/src/raster/textured_triangles.h"

#include <QPainter>
#include <QPainterPath>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace veldc::raster {

struct LayerStack::Layer {
    QImage own;      // pixels of an offscreen layer
    QImage* image{}; // `own`, or the target for the bottom entry
    QRect rect;      // the pixels it covers on the target; empty when it covers nothing
    std::unique_ptr<QPainter> painter;
    float opacity = 1.0f;
    BlendMode mode = BlendMode::SourceOver;
    std::optional<ColorMatrix> filter;
    // The clip in force at saveLayer, in target pixels, when it cuts into `rect` along
    // something other than whole pixels rows and columns.
    std::optional<QPainterPath> clip;
    qint64 bytes = 0;

    // From the painter's logical coordinates to target pixels.
    QTransform toTarget() const
    {
        return painter->combinedTransform() * QTransform::fromTranslate(rect.x(), rect.y());
    }
};

namespace {

// The rectangle a path describes, when it is an axis-aligned rectangle.
std::optional<QRectF> asRectangle(const QPainterPath& path)
{
    const int n = path.elementCount();
    if (n < 4 || n > 5)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type != QPainterPath::MoveToElement && e.type != QPainterPath::LineToElement)
            return std::nullopt;
        const bool onX = qFuzzyCompare(e.x + 1.0, box.left() + 1.0) || qFuzzyCompare(e.x + 1.0, box.right() + 1.0);
        const bool onY = qFuzzyCompare(e.y + 1.0, box.top() + 1.0) || qFuzzyCompare(e.y + 1.0, box.bottom() + 1.0);
        if (!onX || !onY)
            return std::nullopt;
    }
    return box;
}

// The pixels whose centres a rectangle holds.
QRect pixelsInside(const QRectF& r)
{
    const int left = static_cast<int>(std::ceil(r.left() - 0.5));
    const int top = static_cast<int>(std::ceil(r.top() - 0.5));
    const int right = static_cast<int>(std::ceil(r.right() - 0.5)); // exclusive
    const int bottom = static_cast<int>(std::ceil(r.bottom() - 0.5));
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

// The clip of a painter in target pixels: none when it does not clip.
std::optional<QPainterPath> clipOnTarget(QPainter& painter, const QTransform& toTarget)
{
    if (!painter.hasClipping())
        return std::nullopt;
    return toTarget.map(painter.clipPath());
}

} // namespace

LayerStack::LayerStack(QImage& target, qint64 memoryBudget)
    : m_target(&target)
    , m_budget(memoryBudget)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        throw RasterError("layer stack: the target must be premultiplied ARGB32");
    auto base = std::make_unique<Layer>();
    base->image = m_target;
    base->rect = target.rect();
    base->painter = std::make_unique<QPainter>(m_target);
    m_layers.push_back(std::move(base));
}

LayerStack::~LayerStack()
{
    restoreToDepth(0);
    m_layers.front()->painter->end();
}

QPainter& LayerStack::painter()
{
    return *top().painter;
}

LayerStack::Layer& LayerStack::top()
{
    return *m_layers.back();
}

void LayerStack::saveLayer(const std::optional<QRectF>& bounds, double opacity, BlendMode mode,
                           const std::optional<ColorMatrix>& filter)
{
    Layer& below = top();
    QPainter& parent = *below.painter;
    const QTransform toTarget = below.toTarget();

    QRect rect = below.rect;
    if (bounds)
        rect &= toTarget.mapRect(*bounds).toAlignedRect();
    std::optional<QPainterPath> clip = clipOnTarget(parent, toTarget);
    if (clip) {
        if (const auto box = asRectangle(*clip)) {
            rect &= pixelsInside(*box);
            clip.reset();
        } else {
            rect &= clip->boundingRect().toAlignedRect();
        }
    }

    auto layer = std::make_unique<Layer>();
    layer->opacity = effectiveOpacity(opacity);
    layer->mode = mode;
    layer->filter = filter;
    layer->clip = std::move(clip);
    if (rect.isEmpty()) {
        // Nothing of it can show; painting goes to a scrap pixel.
        layer->own = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        layer->rect = QRect();
    } else {
        const qint64 bytes = qint64(rect.width()) * rect.height() * 4;
        if (m_inUse + bytes > m_budget) {
            qWarning() << "[raster] compositing layer of" << rect.width() << "x" << rect.height()
                       << "exceeds the memory budget";
            throw RasterError("layer stack: compositing layers exceed the memory budget");
        }
        layer->own = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer->own.isNull())
            throw RasterError("layer stack: could not allocate a compositing layer");
        layer->rect = rect;
        layer->bytes = bytes;
    }
    layer->own.fill(Qt::transparent);
    layer->image = &layer->own;

    auto p = std::make_unique<QPainter>(&layer->own);
    p->setRenderHints(parent.renderHints());
    p->setPen(parent.pen());
    p->setBrush(parent.brush());
    p->setFont(parent.font());
    if (rect.isEmpty())
        p->setClipRect(QRect(0, 0, 0, 0));
    else if (bounds || parent.hasClipping())
        p->setClipRect(QRect(QPoint(0, 0), rect.size())); // so clip bounds report the layer's
    const QPoint origin = rect.isEmpty() ? QPoint() : rect.topLeft();
    p->setWorldTransform(toTarget * QTransform::fromTranslate(-origin.x(), -origin.y()));
    layer->painter = std::move(p);

    m_inUse += layer->bytes;
    m_layers.push_back(std::move(layer));
}

void LayerStack::restore()
{
    if (m_layers.size() <= 1) {
        qWarning() << "[raster] restore without an open layer";
        return;
    }
    std::unique_ptr<Layer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    layer->painter->end();
    m_inUse -= layer->bytes;
    if (!layer->rect.isEmpty())
        composite(*layer, top());
}

void LayerStack::restoreToDepth(int depth)
{
    while (this->depth() > std::max(depth, 0))
        restore();
}

int LayerStack::depth() const
{
    return static_cast<int>(m_layers.size()) - 1;
}

qint64 LayerStack::memoryInUse() const
{
    return m_inUse;
}

qint64 LayerStack::memoryBudget() const
{
    return m_budget;
}

QImage& LayerStack::currentImage()
{
    return *top().image;
}

QPoint LayerStack::currentOrigin() const
{
    const QRect& r = m_layers.back()->rect;
    return r.isEmpty() ? QPoint() : r.topLeft();
}

void LayerStack::composite(Layer& layer, Layer& below)
{
    if (layer.filter)
        layer.filter->apply(layer.own);

    QImage mask;
    if (layer.clip) {
        mask = QImage(layer.rect.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.translate(-layer.rect.x(), -layer.rect.y());
        mp.fillPath(*layer.clip, QColor(0, 0, 0, 255));
    }

    QImage& dst = *below.image;
    const int dx = layer.rect.x() - below.rect.x();
    const int dy = layer.rect.y() - below.rect.y();
    for (int y = 0; y < layer.rect.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(layer.own.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y + dy)) + dx;
        const unsigned char* coverage = mask.isNull() ? nullptr : mask.constScanLine(y);
        compositeRow(layer.mode, src, out, layer.rect.width(), layer.opacity, coverage);
    }
}

void LayerStack::drawTriangles(const TriangleMesh& mesh, const QImage& texture, double opacity, BlendMode mode)
{
    Layer& layer = top();
    if (layer.rect.isEmpty())
        return;
    QPainter& p = *layer.painter;
    TriangleDrawOptions options;
    options.transform = p.combinedTransform();
    options.opacity = opacity;
    options.mode = mode;
    if (p.hasClipping()) {
        const QPainterPath clip = options.transform.map(p.clipPath());
        if (const auto box = asRectangle(clip)) {
            options.clip = pixelsInside(*box);
            if (options.clip.isEmpty())
                return;
        } else {
            // A shaped clip: draw into a layer that the clip cuts when it is composited.
            if (mesh.positions.empty())
                return;
            QPointF lo = mesh.positions.front();
            QPointF hi = lo;
            for (const QPointF& pos : mesh.positions) {
                lo = QPointF(std::min(lo.x(), pos.x()), std::min(lo.y(), pos.y()));
                hi = QPointF(std::max(hi.x(), pos.x()), std::max(hi.y(), pos.y()));
            }
            saveLayer(QRectF(lo, hi).adjusted(-1, -1, 1, 1), opacity, mode);
            Layer& scratch = top();
            if (!scratch.rect.isEmpty()) {
                TriangleDrawOptions inner;
                inner.transform = scratch.painter->combinedTransform();
                drawTexturedTriangles(scratch.own, mesh, texture, inner);
            }
            restore();
            return;
        }
    }
    drawTexturedTriangles(*layer.image, mesh, texture, options);
}

} // namespace veldc::raster
