#include "platform/maps/tile_painter.h"

#include "platform/maps/style_expression.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velplat {

namespace {

using json = nlohmann::ordered_json;

struct TileFrame {
    QPointF origin;
    double scale;

    QPointF map(const QPoint& p) const { return origin + QPointF(p) * scale; }
};

TileFrame frameOf(const PlacedTile& placed, const VectorLayer& layer)
{
    return {placed.target.topLeft(), placed.target.width() / static_cast<double>(layer.extent)};
}

QPainterPath pathOf(const VectorFeature& feature, const TileFrame& frame, bool close)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<QPoint>& part : feature.geometry) {
        if (part.empty())
            continue;
        path.moveTo(frame.map(part.front()));
        for (std::size_t i = 1; i < part.size(); ++i)
            path.lineTo(frame.map(part[i]));
        if (close)
            path.closeSubpath();
    }
    return path;
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

void paintFill(QPainter& painter, const StyleLayer& layer, const VectorFeature& feature, const TileFrame& frame,
               const StyleContext& context)
{
    if (feature.type != GeometryType::Polygon)
        return;
    const double opacity = styleNumber(layer.paintValue("fill-opacity"), context, 1.0);
    const QColor color = withOpacity(styleColor(layer.paintValue("fill-color"), context, Qt::black), opacity);
    const QPainterPath path = pathOf(feature, frame, true);
    painter.fillPath(path, color);
    if (!layer.paintValue("fill-outline-color").is_null()) {
        const QColor outline = withOpacity(styleColor(layer.paintValue("fill-outline-color"), context, color), opacity);
        painter.strokePath(path, QPen(outline, 1.0));
    }
}

void paintLine(QPainter& painter, const StyleLayer& layer, const VectorFeature& feature, const TileFrame& frame,
               const StyleContext& context)
{
    if (feature.type != GeometryType::LineString && feature.type != GeometryType::Polygon)
        return;
    const double width = styleNumber(layer.paintValue("line-width"), context, 1.0);
    if (width <= 0)
        return;
    const double opacity = styleNumber(layer.paintValue("line-opacity"), context, 1.0);
    QPen pen(withOpacity(styleColor(layer.paintValue("line-color"), context, Qt::black), opacity), width);
    const json cap = evaluateStyleValue(layer.layoutValue("line-cap"), context);
    pen.setCapStyle(cap == "round" ? Qt::RoundCap : (cap == "square" ? Qt::SquareCap : Qt::FlatCap));
    const json join = evaluateStyleValue(layer.layoutValue("line-join"), context);
    pen.setJoinStyle(join == "round" ? Qt::RoundJoin : (join == "bevel" ? Qt::BevelJoin : Qt::MiterJoin));
    // Dashes are in line widths, as Qt's dash pattern is.
    const json dashes = evaluateStyleValue(layer.paintValue("line-dasharray"), context);
    if (dashes.is_array() && dashes.size() >= 2 && dashes.size() % 2 == 0) {
        QList<qreal> pattern;
        for (const json& dash : dashes)
            pattern << std::max(dash.is_number() ? dash.get<double>() : 0.0, 0.01);
        pen.setDashPattern(pattern);
    }
    painter.strokePath(pathOf(feature, frame, feature.type == GeometryType::Polygon), pen);
}

// Where a label sits: a point's position, or the middle vertex of a line's longest part.
std::optional<QPointF> labelAnchor(const VectorFeature& feature, const TileFrame& frame)
{
    if (feature.geometry.empty())
        return std::nullopt;
    if (feature.type == GeometryType::Point && !feature.geometry.front().empty())
        return frame.map(feature.geometry.front().front());
    if (feature.type == GeometryType::LineString) {
        const std::vector<QPoint>* longest = nullptr;
        for (const std::vector<QPoint>& part : feature.geometry) {
            if (!longest || part.size() > longest->size())
                longest = &part;
        }
        if (longest && !longest->empty())
            return frame.map((*longest)[longest->size() / 2]);
    }
    return std::nullopt;
}

struct LabelPlacer {
    QPainter& painter;
    QRectF area;
    std::vector<QRectF> placed;

    void place(const StyleLayer& layer, const VectorFeature& feature, const PlacedTile& tile, const TileFrame& frame,
               const StyleContext& context)
    {
        const std::optional<QPointF> anchor = labelAnchor(feature, frame);
        // The buffer around a tile repeats its neighbours' labels: only the own square counts.
        if (!anchor || !tile.target.contains(*anchor))
            return;
        QString text = styleText(layer.layoutValue("text-field"), context).trimmed();
        if (text.isEmpty())
            return;
        const json transform = evaluateStyleValue(layer.layoutValue("text-transform"), context);
        if (transform == "uppercase")
            text = text.toUpper();
        else if (transform == "lowercase")
            text = text.toLower();
        const double size = styleNumber(layer.layoutValue("text-size"), context, 16.0);
        if (size <= 0)
            return;
        QFont font = painter.font();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
        const QFontMetricsF metrics(font);
        QRectF box(QPointF(), QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        box.moveCenter(*anchor);
        if (!area.contains(box))
            return;
        for (const QRectF& other : placed) {
            if (other.intersects(box))
                return;
        }
        placed.push_back(box);

        const double opacity = styleNumber(layer.paintValue("text-opacity"), context, 1.0);
        QPainterPath path;
        path.addText(QPointF(box.left(), box.top() + metrics.ascent()), font, text);
        const double halo = styleNumber(layer.paintValue("text-halo-width"), context, 0.0);
        if (halo > 0) {
            const QColor haloColor = withOpacity(styleColor(layer.paintValue("text-halo-color"), context, Qt::transparent), opacity);
            painter.strokePath(path, QPen(haloColor, halo * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        painter.fillPath(path, withOpacity(styleColor(layer.paintValue("text-color"), context, Qt::black), opacity));
    }
};

} // namespace

void paintMap(QPainter& painter, const MapStyle& style, const std::vector<PlacedTile>& tiles, double zoom,
              const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area);
    const StyleContext plain{nullptr, zoom};
    for (const StyleLayer& layer : style.layers) {
        if (layer.type != StyleLayerType::Background || !layer.shownAt(zoom))
            continue;
        const double opacity = styleNumber(layer.paintValue("background-opacity"), plain, 1.0);
        painter.fillRect(area, withOpacity(styleColor(layer.paintValue("background-color"), plain, Qt::black), opacity));
    }

    const auto eachFeature = [&](const StyleLayer& layer, bool clipToTile, const auto& draw) {
        for (const PlacedTile& placed : tiles) {
            if (placed.source != layer.source || !placed.tile)
                continue;
            const VectorLayer* source = placed.tile->layer(layer.sourceLayer);
            if (!source)
                continue;
            const TileFrame frame = frameOf(placed, *source);
            painter.save();
            if (clipToTile)
                painter.setClipRect(placed.target.intersected(area));
            for (const VectorFeature& feature : source->features) {
                const StyleContext context{&feature, zoom};
                if (filterMatches(layer.filter, context))
                    draw(placed, feature, frame, context);
            }
            painter.restore();
        }
    };

    for (const StyleLayer& layer : style.layers) {
        if ((layer.type != StyleLayerType::Fill && layer.type != StyleLayerType::Line) || !layer.shownAt(zoom))
            continue;
        eachFeature(layer, true, [&](const PlacedTile&, const VectorFeature& feature, const TileFrame& frame,
                                     const StyleContext& context) {
            if (layer.type == StyleLayerType::Fill)
                paintFill(painter, layer, feature, frame, context);
            else
                paintLine(painter, layer, feature, frame, context);
        });
    }

    LabelPlacer labels{painter, area, {}};
    for (const StyleLayer& layer : style.layers) {
        if (layer.type != StyleLayerType::Symbol || !layer.shownAt(zoom) || layer.layoutValue("text-field").is_null())
            continue;
        eachFeature(layer, false, [&](const PlacedTile& placed, const VectorFeature& feature, const TileFrame& frame,
                               const StyleContext& context) { labels.place(layer, feature, placed, frame, context); });
    }
    painter.restore();
}

} // namespace velplat
