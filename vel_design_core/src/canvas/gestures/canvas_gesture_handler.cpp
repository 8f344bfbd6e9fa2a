#include "vel_design_core/src/canvas/gestures/canvas_gesture_handler.h"

#include "vel_design_core/src/canvas/canvas_transform_math.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

double distSq(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

double positiveOrOne(double scale)
{
    return scale > 0 ? scale : 1;
}

} // namespace

QString symmetryHandleTypeText(SymmetryHandleType type)
{
    return type == SymmetryHandleType::center ? QStringLiteral("SymmetryHandleType.center")
                                              : QStringLiteral("SymmetryHandleType.rotate");
}

std::optional<HandleType> hitTestHandle(const ImageElement& image, const QPointF& point, const MisureManiglie& sizes)
{
    const double g2 = sizes.presa() * sizes.presa();
    const QRectF r = image.rect();
    const QPointF d = point - r.center();
    QPointF q = d;
    if (image.rotation != 0) {
        const double c = std::cos(-image.rotation);
        const double s = std::sin(-image.rotation);
        q = QPointF(d.x() * c - d.y() * s, d.x() * s + d.y() * c);
    }
    const double hw = r.width() / 2;
    const double hh = r.height() / 2;

    if (distSq(q, QPointF(0, -hh - sizes.distanzaRuota())) < 2 * g2)
        return HandleType::rotate;

    const bool inside = std::abs(q.x()) <= hw && std::abs(q.y()) <= hh;
    const double corner = inside ? sizes.angolo() : sizes.presa();
    const double edge = inside ? sizes.bordo() : sizes.presa();
    struct Candidate {
        HandleType type;
        QPointF at;
        double radius;
    };
    const Candidate candidates[] = {
        {HandleType::topLeft, {-hw, -hh}, corner},     {HandleType::topRight, {hw, -hh}, corner},
        {HandleType::bottomLeft, {-hw, hh}, corner},   {HandleType::bottomRight, {hw, hh}, corner},
        {HandleType::topCenter, {0, -hh}, edge},       {HandleType::bottomCenter, {0, hh}, edge},
        {HandleType::middleLeft, {-hw, 0}, edge},      {HandleType::middleRight, {hw, 0}, edge},
    };
    for (const Candidate& c : candidates) {
        if (distSq(q, c.at) < c.radius * c.radius)
            return c.type;
    }
    if (q.x() >= -hw && q.x() <= hw && q.y() >= -hh && q.y() <= hh)
        return HandleType::body;
    return std::nullopt;
}

ImageElementPtr hitTestImage(const std::vector<DesignLayerPtr>& layers, const QPointF& point,
                             const std::optional<QSet<QString>>& onlyLayerIds)
{
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!(*layer)->visible)
            continue;
        if (onlyLayerIds && !onlyLayerIds->contains((*layer)->id))
            continue;
        const auto& images = (*layer)->images;
        for (auto image = images.rbegin(); image != images.rend(); ++image) {
            if ((*image)->locked)
                continue;
            if (hitTestRotatedRect(**image, point))
                return *image;
        }
    }
    return nullptr;
}

std::optional<StrokeHit> hitTestStroke(const std::vector<DesignLayerPtr>& layers, const QPointF& point)
{
    for (int li = static_cast<int>(layers.size()) - 1; li >= 0; --li) {
        const DesignLayer& layer = *layers[li];
        if (!layer.visible)
            continue;
        for (int si = static_cast<int>(layer.strokes.size()) - 1; si >= 0; --si) {
            const DrawStrokePtr& stroke = layer.strokes[si];
            const auto& pts = stroke->points;
            if (pts.empty())
                continue;
            const double t = std::max(10.0, stroke->width * stroke->widthScale * 0.8 + 4);
            bool hit = false;
            if (pts.size() == 1) {
                hit = distSq(point, pts.front().position) <= t * t;
            } else {
                for (std::size_t i = 1; i < pts.size() && !hit; ++i)
                    hit = distanceSqToSegment(point, pts[i - 1].position, pts[i].position) <= t * t;
            }
            if (hit)
                return StrokeHit{li, stroke, si};
        }
    }
    return std::nullopt;
}

std::optional<SymmetryHandleType> hitTestSymmetryHandle(const QPointF& center, const QPointF& point, double angle,
                                                        double viewScale)
{
    const double s = positiveOrOne(viewScale);
    const double d2 = (20 / s) * (20 / s);
    if (distSq(point, center) < d2)
        return SymmetryHandleType::center;
    if (distSq(point, symmetryRotateHandlePosition(center, angle, s)) < 1.5 * d2)
        return SymmetryHandleType::rotate;
    return std::nullopt;
}

QPointF symmetryRotateHandlePosition(const QPointF& center, double angle, double viewScale)
{
    const double s = positiveOrOne(viewScale);
    return center + QPointF(std::cos(angle), std::sin(angle)) * (84 / s);
}

} // namespace veldc::canvas
