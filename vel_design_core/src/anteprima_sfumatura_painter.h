#pragma once
// The live preview of the gradient tool, painted in screen space above the canvas: the fill
// (optionally clipped to the zone it will fill), a dashed guide between the stops and a marker
// on each stop.

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace veldc {

class AnteprimaSfumaturaPainter {
public:
    using ToScreen = std::function<QPointF(QPointF)>;

    static constexpr QRgb kGuideColor = 0xFF2563EB;

    AnteprimaSfumaturaPainter(QPointF start, QPointF end, QRgb startColor, QRgb endColor, bool radial,
                              ToScreen toScreen, std::optional<QPainterPath> clip = std::nullopt);

    void paint(QPainter& painter, QSizeF size) const;
    // The preview follows every view change.
    bool shouldRepaint(const AnteprimaSfumaturaPainter& /*old*/) const { return true; }

private:
    QPointF m_start;
    QPointF m_end;
    QRgb m_startColor;
    QRgb m_endColor;
    bool m_radial;
    ToScreen m_toScreen;
    std::optional<QPainterPath> m_clip;
};

} // namespace veldc
