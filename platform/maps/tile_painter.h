#pragma once
// Draws decoded vector tiles with a map style onto any QPainter (a widget, an image).
//
//   std::vector<velplat::PlacedTile> tiles{{"openmaptiles", QRectF(0, 0, 512, 512), tile}};
//   velplat::paintMap(painter, style, tiles, 14.0, QRectF(0, 0, 512, 512));
//
// Order: the background layers over the whole area, then the fill and line layers in the
// style's order (each tile's content clipped to its square), then the labels of the symbol
// layers, a label that would overlap one already placed being left out. Style values are
// evaluated at `zoom`.

#include "platform/maps/map_style.h"
#include "platform/maps/vector_tile.h"

#include <QRectF>

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace velplat {

struct PlacedTile {
    // The style source the tile belongs to.
    std::string source;
    // Where the tile's extent lands, in the painter's coordinates.
    QRectF target;
    std::shared_ptr<const VectorTile> tile;
};

void paintMap(QPainter& painter, const MapStyle& style, const std::vector<PlacedTile>& tiles, double zoom,
              const QRectF& area);

} // namespace velplat
