#include "vel_design_core/src/canvas/canvas_transform_math.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

bool halfOpenContains(const QRectF& r, const QPointF& p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

double lengthSq(const QPointF& v)
{
    return v.x() * v.x() + v.y() * v.y();
}

} // namespace

bool hitTestRotatedRect(const ImageElement& image, const QPointF& point)
{
    const QRectF r = image.rect();
    if (image.rotation == 0)
        return halfOpenContains(r, point);
    const QPointF c = r.center();
    const double cs = std::cos(-image.rotation);
    const double sn = std::sin(-image.rotation);
    const QPointF d = point - c;
    const QPointF local(c.x() + d.x() * cs - d.y() * sn, c.y() + d.x() * sn + d.y() * cs);
    return halfOpenContains(r, local);
}

double distanceSqToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = lengthSq(ab);
    if (len2 < 1e-6)
        return lengthSq(p - a);
    const QPointF ap = p - a;
    const double u = std::clamp((ap.x() * ab.x() + ap.y() * ab.y()) / len2, 0.0, 1.0);
    return lengthSq(p - (a + ab * u));
}

} // namespace veldc::canvas
