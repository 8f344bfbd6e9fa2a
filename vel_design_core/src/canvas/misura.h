#pragma once
// A drawn measure: a line or polyline with a tick and a dot at each end and, optionally, its
// label in a white pill beside the line. Serves the measure quotes of a design and the
// editor's preview of a measure being dragged.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace veldc::canvas {

// The stroke width a measure is drawn with: `width` clamped to 0.6..16.
double larghezzaMisura(double width);

// Where the label's pill stands for a text of `textSize`, or none when the measure has fewer
// than 2 points. The pill lies on the side of the chord's normal that points up (right for
// a vertical chord).
std::optional<QRectF> pillolaDellaMisura(const std::vector<QPointF>& points, double width, const QSizeF& textSize);

// The label's font and its laid-out size.
QFont fontDellaMisura();
QSizeF misuraDelTesto(const QString& label);

void disegnaMisura(QPainter& painter, const std::vector<QPointF>& points, const QColor& color,
                   const std::optional<QString>& label, double width);

} // namespace veldc::canvas
