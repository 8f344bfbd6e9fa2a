// What the GPU window does not show, painted in software before the chrome: the parts of
// strokes and images outside the window, what a selection lifted off the GPU, moved layers
// leaving the window and the live stroke outside it. Also the passive sheets' overhang.
#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include "vel_design_core/src/canvas/canvas_blend.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

// Left and top edges inside, right and bottom outside.
bool halfOpenContains(const QRectF& r, const QPointF& p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// Strict on every side: rectangles that only touch do not overlap.
bool touches(const QRectF& a, const QRectF& b)
{
    return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() && b.bottom() > a.top();
}

bool anyPointOutside(const DrawStroke& stroke, const QRectF& window)
{
    return std::any_of(stroke.points.begin(), stroke.points.end(),
                       [&](const StrokePoint& p) { return !halfOpenContains(window, p.position); });
}

bool anyDotOutside(const MachineStroke& stroke, const QRectF& window)
{
    return std::any_of(stroke.dots.begin(), stroke.dots.end(),
                       [&](const MachineDot& d) { return !halfOpenContains(window, d.position); });
}

} // namespace

double quotaFuoriDalFoglio(const QRectF& rect, const QRectF& sheet)
{
    const double area = rect.width() * rect.height();
    if (!(area > 0))
        return halfOpenContains(sheet, rect.center()) ? 0.0 : 1.0;
    const double iw = std::min(rect.right(), sheet.right()) - std::max(rect.left(), sheet.left());
    const double ih = std::min(rect.bottom(), sheet.bottom()) - std::max(rect.top(), sheet.top());
    if (!(iw > 0) || !(ih > 0))
        return 1.0;
    return std::clamp(1.0 - (iw * ih) / area, 0.0, 1.0);
}

void DesignCanvasPainter::soloFuoriDalFoglio(Canvas& canvas, const QSizeF& size,
                                             const std::function<void()>& draw) const
{
    const QRectF window = m_in.finestraGpu.value_or(QRectF(QPointF(0, 0), size));
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(window.adjusted(-100000, -100000, 100000, 100000));
    outside.addRect(window);
    canvas.save();
    canvas.painter().setRenderHint(QPainter::Antialiasing);
    canvas.painter().setClipPath(outside, Qt::IntersectClip);
    try {
        fuoriDallaGpu(draw);
    } catch (...) {
        canvas.restore();
        throw;
    }
    canvas.restore();
}

bool DesignCanvasPainter::aCavalloDellaFinestra(const ImageElement& image) const
{
    if (!m_in.finestraGpu || image.detachedForLiveEdit || image.paintedLive)
        return false;
    const QRectF window = *m_in.finestraGpu;
    const QRectF r = image.rect();
    if (!touches(r, window))
        return false;
    const QRectF grown = window.adjusted(-0.5, -0.5, 0.5, 0.5);
    return !(halfOpenContains(grown, r.topLeft()) && halfOpenContains(grown, r.bottomRight()));
}

std::optional<QMatrix4x4> DesignCanvasPainter::posaCheEsce(const QRectF& wideWindow) const
{
    if (!m_in.posaDalVivo || !m_in.posaDalVivoDa || m_in.soloFuoriDalFoglio)
        return std::nullopt;
    const QRectF moved = m_in.posaDalVivo->toTransform().mapRect(*m_in.posaDalVivoDa);
    if (!halfOpenContains(wideWindow, moved.topLeft()) || !halfOpenContains(wideWindow, moved.bottomRight()))
        return m_in.posaDalVivo;
    return std::nullopt;
}

void DesignCanvasPainter::immagineSpostataDalVivo(Canvas& canvas, const QSizeF& size, const ImageElement& image,
                                                  ImageBlendMode layerBlend, double layerOpacity) const
{
    const ImageDrawOptions options{layerOpacity, layerBlend, false};
    if (fuoriDalFoglio(image, size)) {
        drawImage(canvas, image, options);
        return;
    }
    if (!m_in.finestraGpu && m_in.clipImagesToSheet)
        return;
    canvas.save();
    if (m_in.clipImagesToSheet)
        canvas.painter().setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    soloFuoriDalFoglio(canvas, size, [&] { drawImage(canvas, image, options); });
    canvas.restore();
}

void DesignCanvasPainter::paintFuoriDallaGpu(Canvas& canvas, const QSizeF& size) const
{
    const bool solo = m_in.soloFuoriDalFoglio;
    const QRectF sheet(QPointF(0, 0), size);
    const QRectF window = m_in.finestraGpu.value_or(sheet);
    const QRectF wide = window.adjusted(-2, -2, 2, 2);

    std::vector<DrawStrokePtr> liveStrokes;
    if (!solo) {
        if (m_in.trattoVivoFuori) {
            if (DrawStrokePtr stroke = m_in.trattoVivoFuori->value())
                liveStrokes.push_back(std::move(stroke));
        }
        if (m_in.activeStroke && m_in.activeStroke->isEraser && anyPointOutside(*m_in.activeStroke, wide))
            liveStrokes.push_back(m_in.activeStroke);
    }
    const std::optional<QMatrix4x4> pose = posaCheEsce(wide);

    const auto outsideOnly = [&](const std::function<void()>& draw) { soloFuoriDalFoglio(canvas, size, draw); };
    const auto outsideOnlyInSheet = [&](const std::function<void()>& draw) {
        canvas.save();
        if (m_in.clipImagesToSheet)
            canvas.painter().setClipRect(sheet, Qt::IntersectClip);
        outsideOnly(draw);
        canvas.restore();
    };
    const auto withPose = [&](const std::function<void()>& draw) {
        return [&, draw] {
            canvas.save();
            canvas.painter().setTransform(pose->toTransform(), true);
            draw();
            canvas.restore();
        };
    };

    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        const DesignLayer& layer = *m_layers[li];
        if (!layer.visible)
            continue;
        const bool moves = pose && !solo && m_in.liveTransformLayerIds && m_in.liveTransformLayerIds->contains(layer.id);

        std::vector<DrawStrokePtr> strokes;
        for (const DrawStrokePtr& stroke : layer.strokes) {
            if (solo ? anyPointOutside(*stroke, wide) : (stroke->lifted || stroke->escapesSheet || moves))
                strokes.push_back(stroke);
        }
        std::vector<MachineStrokePtr> machines;
        for (const MachineStrokePtr& stroke : layer.machineStrokes) {
            if (solo ? anyDotOutside(*stroke, wide) : (stroke->lifted || stroke->escapesSheet || moves))
                machines.push_back(stroke);
        }
        const std::vector<DrawStrokePtr> live =
            static_cast<int>(li) == m_activeLayerIndex ? liveStrokes : std::vector<DrawStrokePtr>{};

        const ImageDrawOptions imageOptions{layer.opacity, layer.blendMode, false};
        const ImageDrawOptions unclipped{layer.opacity, layer.blendMode, true};
        for (const ImageElementPtr& imagePtr : layer.images) {
            ImageElement& image = *imagePtr;
            if (solo) {
                if (fuoriDalFoglio(image, size)) {
                    drawImage(canvas, image, imageOptions);
                    continue;
                }
                image.updateMostlyOutsideSheet(quotaFuoriDalFoglio(image.rect(), sheet));
                if (image.mostlyOutsideSheet)
                    outsideOnly([&] { drawImage(canvas, image, unclipped); });
                continue;
            }
            if (image.paintedLive || (image.detachedForLiveEdit && fuoriDalFoglio(image, size))) {
                drawImage(canvas, image, imageOptions);
                continue;
            }
            if (!image.detachedForLiveEdit && !m_in.finestraGpu && !fuoriDalFoglio(image, size)) {
                image.updateMostlyOutsideSheet(quotaFuoriDalFoglio(image.rect(), sheet));
                if (image.mostlyOutsideSheet) {
                    outsideOnly([&] { drawImage(canvas, image, unclipped); });
                    continue;
                }
            }
            if (!moves || image.detachedForLiveEdit) {
                if (aCavalloDellaFinestra(image))
                    outsideOnlyInSheet([&] { drawImage(canvas, image, imageOptions); });
            } else {
                immagineSpostataDalVivo(canvas, size, image, layer.blendMode, layer.opacity);
            }
        }

        const bool anything = !strokes.empty() || !machines.empty() || !live.empty();
        const auto isEraser = [](const DrawStrokePtr& s) { return s->isEraser; };
        const bool erasers = std::any_of(strokes.begin(), strokes.end(), isEraser)
                             || std::any_of(live.begin(), live.end(), isEraser);
        const bool ownLayer = (layer.opacity < 1 && anything) || erasers;
        const int count = canvas.saveCount();
        if (ownLayer)
            canvas.saveLayer(std::nullopt, std::isnan(layer.opacity) ? 1.0 : std::clamp(layer.opacity, 0.0, 1.0));
        try {
            for (const DrawStrokePtr& stroke : ordineDelMotore(strokes)) {
                const auto draw = [&] { drawStroke(canvas, *stroke); };
                if (!moves || stroke->lifted || stroke->escapesSheet) {
                    if (stroke->lifted && !m_in.selezioneSullaGpu && !solo)
                        draw();
                    else
                        outsideOnly(draw);
                } else {
                    outsideOnly(withPose(draw));
                }
            }
            for (const MachineStrokePtr& stroke : machines) {
                const auto draw = [&] { drawMachineStroke(canvas, *stroke); };
                if (!moves || stroke->lifted || stroke->escapesSheet) {
                    if (stroke->lifted && !m_in.selezioneSullaGpu && !solo)
                        draw();
                    else
                        outsideOnly(draw);
                } else {
                    outsideOnly(withPose(draw));
                }
            }
            for (const DrawStrokePtr& stroke : live) {
                outsideOnly([&] {
                    if (stroke->isEraser)
                        drawEraserStroke(canvas, *stroke);
                    else
                        drawStroke(canvas, *stroke);
                });
            }
        } catch (...) {
            canvas.restoreToCount(count);
            throw;
        }
        canvas.restoreToCount(count);
    }
}

} // namespace veldc::canvas
