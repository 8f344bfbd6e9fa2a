#include "vel_design_core/src/layer_geometry.h"

#include "vel_design_core/src/scatola_orientata.h"

#include <cmath>

namespace veldc {

namespace {

constexpr double kLivePad = 8;
constexpr double kUnionPad = 12;

TextBoxMeasure& textBoxMeasure()
{
    static TextBoxMeasure measure;
    return measure;
}

// Grows an optional union to include `rect`.
// Plain min/max: QRectF::united would skip rectangles of zero size.
void unite(std::optional<QRectF>& acc, const QRectF& r)
{
    const QRectF rect = r.normalized();
    if (!acc) {
        acc = rect;
        return;
    }
    acc = QRectF(QPointF(std::min(acc->left(), rect.left()), std::min(acc->top(), rect.top())),
                 QPointF(std::max(acc->right(), rect.right()), std::max(acc->bottom(), rect.bottom())));
}

QRectF inflated(const QPointF& p, double h)
{
    return QRectF(QPointF(p.x() - h, p.y() - h), QPointF(p.x() + h, p.y() + h));
}

QRectF padAndClamp(const std::optional<QRectF>& content, const QSizeF& canvas)
{
    const QRectF whole(QPointF(0, 0), canvas);
    if (!content || content->width() < 2 || content->height() < 2)
        return whole;
    const QRectF padded = content->adjusted(-kUnionPad, -kUnionPad, kUnionPad, kUnionPad);
    return QRectF(QPointF(std::clamp(padded.left(), 0.0, canvas.width()), std::clamp(padded.top(), 0.0, canvas.height())),
                  QPointF(std::clamp(padded.right(), 0.0, canvas.width()),
                          std::clamp(padded.bottom(), 0.0, canvas.height())));
}

void uniteLivePoints(std::optional<QRectF>& acc, const DrawStroke& stroke)
{
    const double h = stroke.width * stroke.widthScale + kLivePad;
    for (const StrokePoint& p : stroke.points)
        unite(acc, inflated(p.position, h));
}

void uniteLiveDots(std::optional<QRectF>& acc, const MachineStroke& stroke)
{
    for (const MachineDot& dot : stroke.dots)
        unite(acc, inflated(dot.position, 4 * dot.radius + kLivePad));
}

} // namespace

void setTextBoxMeasure(TextBoxMeasure measure)
{
    textBoxMeasure() = std::move(measure);
}

QRectF scatolaNonRuotata(const TextElement& text, const QSizeF& canvasSize)
{
    if (const TextBoxMeasure& measure = textBoxMeasure())
        return measure(text, canvasSize);
    // Estimate: average glyph width 0.6 em, one line box per text line.
    const QStringList lines = text.text.split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    const double width = longest * (text.fontSize * 0.6 + std::max(0.0, text.letterSpacing));
    const double height = lines.size() * text.fontSize * text.lineHeight;
    QRectF box(text.position, QSizeF(width, height));
    if (text.outlineWidth > 0)
        box.adjust(-text.outlineWidth, -text.outlineWidth, text.outlineWidth, text.outlineWidth);
    return box;
}

QRectF textBoundsOnCanvas(const TextElement& text, const QSizeF& canvasSize)
{
    const QRectF box = scatolaNonRuotata(text, canvasSize);
    if (text.rotation == 0)
        return box;
    return ScatolaOrientata::attornoAlCentro(box, text.rotation).aabb();
}

std::optional<QRectF> layerContentBoundsUnion(const DesignLayer& layer, const QSizeF& canvasSize, bool includeImages,
                                              std::size_t strokeStart, std::size_t machineStart, std::size_t textStart)
{
    std::optional<QRectF> acc;
    if (includeImages) {
        for (const ImageElementPtr& image : layer.images)
            unite(acc, image->rect());
    }
    for (std::size_t i = strokeStart; i < layer.strokes.size(); ++i) {
        const DrawStroke& stroke = *layer.strokes[i];
        if (stroke.points.empty())
            continue;
        const double base = stroke.width * stroke.widthScale;
        if (stroke.isMeasureQuote && stroke.points.size() >= 2) {
            const QRectF span = QRectF(stroke.points.front().position, stroke.points.back().position).normalized();
            const double h = base + 20;
            unite(acc, span.adjusted(-h, -h, h, h));
            continue;
        }
        const double h = base * (stroke.softEraser ? 2.2 : 1.0) + kLivePad;
        for (const StrokePoint& p : stroke.points)
            unite(acc, inflated(p.position, h));
    }
    for (std::size_t i = machineStart; i < layer.machineStrokes.size(); ++i) {
        for (const MachineDot& dot : layer.machineStrokes[i]->dots)
            unite(acc, inflated(dot.position, dot.radius + 4));
    }
    for (std::size_t i = textStart; i < layer.texts.size(); ++i)
        unite(acc, textBoundsOnCanvas(*layer.texts[i], canvasSize));
    return acc;
}

QRectF computeDesignLayerRect(const DesignLayer& layer, const QSizeF& canvasSize, const LayerRectOptions& options)
{
    if (layer.layerKind == DesignLayerKind::measures)
        return QRectF(QPointF(0, 0), canvasSize);
    std::optional<QRectF> acc = layerContentBoundsUnion(layer, canvasSize, options.includeImages, options.strokeStart,
                                                        options.machineStart, options.textStart);
    if (options.liveStroke)
        uniteLivePoints(acc, *options.liveStroke);
    if (options.liveMachineStroke)
        uniteLiveDots(acc, *options.liveMachineStroke);
    return padAndClamp(acc, canvasSize);
}

QRectF computeDesignOverlayRect(const QSizeF& canvasSize, const std::vector<MachineStrokePtr>* freshMachineStrokes,
                                const std::vector<MachineStrokePtr>& liveMachineVariants,
                                const std::vector<DrawStrokePtr>& liveStrokeVariants)
{
    std::optional<QRectF> acc;
    if (freshMachineStrokes) {
        for (const MachineStrokePtr& stroke : *freshMachineStrokes)
            uniteLiveDots(acc, *stroke);
    }
    for (const MachineStrokePtr& stroke : liveMachineVariants)
        uniteLiveDots(acc, *stroke);
    for (const DrawStrokePtr& stroke : liveStrokeVariants)
        uniteLivePoints(acc, *stroke);
    return padAndClamp(acc, canvasSize);
}

std::optional<QRectF> layerContentBoundsUnion(const std::vector<DesignLayerPtr>& layers, const QSizeF& canvasSize,
                                              double margin, bool clipToCanvas)
{
    std::optional<QRectF> acc;
    for (const DesignLayerPtr& layer : layers) {
        if (!layer->visible)
            continue;
        if (const auto bounds = LayerBoundsCalculator::calculate(*layer))
            unite(acc, *bounds);
        for (const TextElementPtr& text : layer->texts)
            unite(acc, textBoundsOnCanvas(*text, canvasSize));
    }
    if (!acc)
        return std::nullopt;
    const QRectF canvas(QPointF(0, 0), canvasSize);
    QRectF result = *acc;
    if (clipToCanvas) {
        result = result.intersected(canvas);
        if (result.width() < 1 || result.height() < 1)
            return std::nullopt;
    }
    if (margin > 0) {
        result.adjust(-margin, -margin, margin, margin);
        if (clipToCanvas)
            result = result.intersected(canvas);
    }
    return result;
}

std::optional<QRectF> LayerBoundsCalculator::calculate(const DesignLayer& layer)
{
    std::optional<QRectF> acc;
    for (const ImageElementPtr& image : layer.images)
        unite(acc, image->rect());
    for (const DrawStrokePtr& stroke : layer.strokes) {
        if (const auto bounds = strokeBounds(*stroke))
            unite(acc, *bounds);
    }
    for (const MachineStrokePtr& stroke : layer.machineStrokes) {
        for (const MachineDot& dot : stroke->dots)
            unite(acc, inflated(dot.position, dot.radius + 4));
    }
    return acc;
}

std::optional<QRectF> LayerBoundsCalculator::strokeBounds(const DrawStroke& stroke)
{
    if (stroke.points.empty())
        return std::nullopt;
    std::optional<QRectF> acc;
    uniteLivePoints(acc, stroke);
    return acc;
}

} // namespace veldc
