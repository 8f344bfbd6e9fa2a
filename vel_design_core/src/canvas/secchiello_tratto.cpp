#include "vel_design_core/src/canvas/secchiello_tratto.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

bool isSecchielloStroke(const DrawStroke& stroke)
{
    return stroke.brushId && *stroke.brushId == kSecchielloBrushId;
}

std::vector<std::vector<QPointF>> contorniDelSecchiello(const std::vector<StrokePoint>& points)
{
    std::vector<std::vector<QPointF>> outlines;
    std::vector<QPointF> current;
    for (const StrokePoint& p : points) {
        if (p.pressure >= 0 || std::isnan(p.pressure)) {
            current.push_back(p.position);
            continue;
        }
        if (current.size() >= 3)
            outlines.push_back(std::move(current));
        current.clear();
    }
    if (current.size() >= 3)
        outlines.push_back(std::move(current));
    return outlines;
}

QPainterPath pathDelSecchiello(const DrawStroke& stroke)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<QPointF>& outline : contorniDelSecchiello(stroke.points)) {
        path.moveTo(outline.front());
        for (std::size_t i = 1; i < outline.size(); ++i)
            path.lineTo(outline[i]);
        path.closeSubpath();
    }
    return path;
}

std::optional<Ricolora> ricoloraDelSecchiello(const DrawStroke& stroke)
{
    if (!isSecchielloStroke(stroke))
        return std::nullopt;
    std::vector<double> pressures;
    for (const StrokePoint& p : stroke.points) {
        if (!(p.pressure <= -1.5) || pressures.size() >= 3)
            break;
        pressures.push_back(p.pressure);
    }
    return ricoloraDaPressioni(pressures);
}

std::vector<StrokePoint> puntiDelSecchiello(const std::vector<std::vector<QPointF>>& outlines,
                                            const std::optional<Ricolora>& record)
{
    std::vector<StrokePoint> out;
    const auto point = [](const QPointF& at, double pressure) {
        StrokePoint p;
        p.position = at;
        p.pressure = pressure;
        p.tilt = 0;
        p.azimuth = 0;
        return p;
    };
    for (const std::vector<QPointF>& outline : outlines) {
        if (outline.size() <= 2)
            continue;
        if (!out.empty()) {
            out.push_back(point(out.back().position, -1));
        } else if (record) {
            for (const double code : pressioniRicolora(*record))
                out.push_back(point(outline.front(), code));
        }
        for (const QPointF& at : outline)
            out.push_back(point(at, 1));
    }
    return out;
}

std::vector<DrawStrokePtr> ordineDelMotore(const std::vector<DrawStrokePtr>& strokes)
{
    if (std::none_of(strokes.begin(), strokes.end(), [](const DrawStrokePtr& s) { return isSecchielloStroke(*s); }))
        return strokes;
    std::vector<DrawStrokePtr> plain;
    std::vector<DrawStrokePtr> recolour;
    std::vector<DrawStrokePtr> others;
    for (const DrawStrokePtr& s : strokes) {
        if (!isSecchielloStroke(*s))
            others.push_back(s);
        else if (ricoloraDelSecchiello(*s))
            recolour.push_back(s);
        else
            plain.push_back(s);
    }
    std::vector<DrawStrokePtr> out(plain.rbegin(), plain.rend());
    out.insert(out.end(), recolour.begin(), recolour.end());
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

} // namespace veldc::canvas
