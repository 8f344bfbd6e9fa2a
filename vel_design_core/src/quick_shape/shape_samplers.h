#pragma once
// Dense points along a recognised curve or arc, so the shape can be previewed and committed
// as an ordinary stroke. Spacings are canvas units; callers pass a positive value.

#include <QPointF>

#include <vector>

namespace veldc::forma_rapida {

inline constexpr int kMaxSamplesPerSpan = 200'000;

// ceil(length / spacing), at least `minimum`, at most kMaxSamplesPerSpan.
int sampleCount(double length, double spacing, int minimum);

// The segment from a to b: just the ends when shorter than the spacing, else
// m = max(2, ceil(length / spacing)) steps, both ends included.
std::vector<QPointF> riga(QPointF a, QPointF b, double spacing);

// A centripetal Catmull-Rom spline through the points (at least 2 samples a span, about one a
// spacing), wrapping around when closed; an open curve ends with its last point. Two points
// give a straight run, fewer a copy of the points.
std::vector<QPointF> puntiDellaCurva(const std::vector<QPointF>& controlPoints, bool closed, double spacing);

// The circular arc from start through `through` to end (at least 9 points, about one a
// spacing); three points on one line give the two straight runs joined at the middle point.
std::vector<QPointF> puntiDellArco(QPointF start, QPointF through, QPointF end, double spacing);

} // namespace veldc::forma_rapida
