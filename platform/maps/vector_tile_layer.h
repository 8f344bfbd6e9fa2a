#pragma once
// A map drawn from vector tiles: the tiles of a style's sources around a centre at a zoom,
// loaded as they come into view and painted with the style. Tiles are 512 logical pixels
// wide at their own zoom, as GL styles expect; between whole zooms they are scaled.
//
//   auto* map = new velplat::VectorTileLayer(style, loader, parent);
//   map->setCenter(45.46, 9.19, 12.5);
//
// A tile that cannot be loaded leaves its square with the background until the zoom changes.
// UI thread only.

#include "platform/maps/map_style.h"
#include "platform/maps/tile_loader.h"
#include "platform/maps/tile_painter.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velplat {

class VectorTileLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTileSize = 512;

    VectorTileLayer(std::shared_ptr<const MapStyle> style, std::shared_ptr<TileLoader> loader, QWidget* parent = nullptr);
    ~VectorTileLayer() override;

    const std::shared_ptr<const MapStyle>& mapStyle() const { return m_style; }

    // Latitude and longitude in degrees; zoom as in web map addresses (0: the world in one tile).
    void setCenter(double latitude, double longitude, double zoom);
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    double zoom() const { return m_zoom; }

    // The tiles in view now with where they land (loaded or not).
    std::vector<PlacedTile> tilesInView() const;
    // How many tiles in view are drawn (loaded, empty included).
    int loadedTilesInView() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Key {
        std::string source;
        TileId id;
        auto operator<=>(const Key&) const = default;
    };
    // Requested; the tile once loaded (a failed one stays empty).
    struct Slot {
        std::shared_ptr<const VectorTile> tile;
    };
    struct InView {
        Key key;
        QString addressTemplate;
        QRectF target;
    };

    std::vector<InView> inView() const;
    void requestMissing(const std::vector<InView>& tiles);
    static QCoro::Task<> fetch(QPointer<VectorTileLayer> self, std::shared_ptr<TileLoader> loader, Key key,
                               QString addressTemplate);

    const std::shared_ptr<const MapStyle> m_style;
    const std::shared_ptr<TileLoader> m_loader;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_zoom = 1;
    std::map<Key, Slot> m_slots;
};

} // namespace velplat
