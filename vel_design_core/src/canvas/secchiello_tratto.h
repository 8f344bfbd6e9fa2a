#pragma once
// Bucket fills as strokes: a fill is a DrawStroke with brush id "stamp.secchiello" whose
// points hold the region's outlines (pressure 1), separators between them (pressure −1) and,
// for a recolouring fill, three leading code points. Reading, writing, the region path and
// the order in which a layer's strokes are painted when fills are present.

#include "vel_design_core/src/canvas/ricolora.h"
#include "vel_design_core/src/drawing_models.h"

#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <vector>

namespace veldc::canvas {

inline const QString kSecchielloBrushId = QStringLiteral("stamp.secchiello");

bool isSecchielloStroke(const DrawStroke& stroke);

// The outlines of at least 3 positions.
std::vector<std::vector<QPointF>> contorniDelSecchiello(const std::vector<StrokePoint>& points);

// The region under the even-odd rule: an outline inside another cuts a hole.
QPainterPath pathDelSecchiello(const DrawStroke& stroke);

// The stroke's recolour record; none for other strokes and plain fills.
std::optional<Ricolora> ricoloraDelSecchiello(const DrawStroke& stroke);

// The points of a new fill stroke; empty when no outline has 3 or more points.
std::vector<StrokePoint> puntiDelSecchiello(const std::vector<std::vector<QPointF>>& outlines,
                                            const std::optional<Ricolora>& record);

// Plain fills (last first), then recolouring fills, then every other stroke in its order. A
// list without fills comes back unchanged.
std::vector<DrawStrokePtr> ordineDelMotore(const std::vector<DrawStrokePtr>& strokes);

} // namespace veldc::canvas
