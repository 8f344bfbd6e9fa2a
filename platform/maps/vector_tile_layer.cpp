#include "platform/maps/vector_tile_layer.h"

#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace velplat {

namespace {

// Web Mercator stops here: beyond it the square world map has no room.
constexpr double kMaxLatitude = 85.05112878;

} // namespace

VectorTileLayer::VectorTileLayer(std::shared_ptr<const MapStyle> style, std::shared_ptr<TileLoader> loader, QWidget* parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_loader(std::move(loader))
{
}

VectorTileLayer::~VectorTileLayer() = default;

void VectorTileLayer::setCenter(double latitude, double longitude, double zoom)
{
    m_latitude = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
    m_longitude = longitude;
    const double newZoom = std::clamp(zoom, 0.0, 24.0);
    if (std::floor(newZoom) != std::floor(m_zoom))
        m_slots.clear();
    m_zoom = newZoom;
    update();
}

std::vector<VectorTileLayer::InView> VectorTileLayer::inView() const
{
    std::vector<InView> found;
    std::set<std::string> sources;
    for (const StyleLayer& layer : m_style->layers) {
        if (layer.type != StyleLayerType::Background && layer.shownAt(m_zoom))
            sources.insert(layer.source);
    }
    const double w = width();
    const double h = height();
    for (const std::string& name : sources) {
        const MapSource* source = m_style->source(name);
        if (!source || source->tiles.isEmpty())
            continue;
        const int z = std::clamp(static_cast<int>(std::floor(m_zoom)), source->minZoom, source->maxZoom);
        const double tileSize = kTileSize * std::pow(2.0, m_zoom - z);
        const int n = 1 << z;
        const double latitude = m_latitude * std::numbers::pi / 180.0;
        const double cx = (m_longitude + 180.0) / 360.0 * n;
        const double cy = (1.0 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2.0 * n;
        const int firstX = static_cast<int>(std::floor(cx - w / 2 / tileSize));
        const int lastX = static_cast<int>(std::floor(cx + w / 2 / tileSize));
        const int firstY = std::max(0, static_cast<int>(std::floor(cy - h / 2 / tileSize)));
        const int lastY = std::min(n - 1, static_cast<int>(std::floor(cy + h / 2 / tileSize)));
        for (int ty = firstY; ty <= lastY; ++ty) {
            for (int tx = firstX; tx <= lastX; ++tx) {
                const int wrapped = ((tx % n) + n) % n;
                const QRectF target(w / 2 + (tx - cx) * tileSize, h / 2 + (ty - cy) * tileSize, tileSize, tileSize);
                found.push_back({{name, {z, wrapped, ty}}, source->tiles.front(), target});
            }
        }
    }
    return found;
}

std::vector<PlacedTile> VectorTileLayer::tilesInView() const
{
    std::vector<PlacedTile> placed;
    for (const InView& tile : inView()) {
        const auto slot = m_slots.find(tile.key);
        placed.push_back({tile.key.source, tile.target, slot == m_slots.end() ? nullptr : slot->second.tile});
    }
    return placed;
}

int VectorTileLayer::loadedTilesInView() const
{
    int loaded = 0;
    for (const InView& tile : inView()) {
        const auto slot = m_slots.find(tile.key);
        if (slot != m_slots.end() && slot->second.tile)
            ++loaded;
    }
    return loaded;
}

void VectorTileLayer::requestMissing(const std::vector<InView>& tiles)
{
    for (const InView& tile : tiles) {
        if (m_slots.contains(tile.key))
            continue;
        m_slots[tile.key] = Slot{};
        velplat::start(fetch(QPointer<VectorTileLayer>(this), m_loader, tile.key, tile.addressTemplate));
    }
}

QCoro::Task<> VectorTileLayer::fetch(QPointer<VectorTileLayer> self, std::shared_ptr<TileLoader> loader, Key key,
                                     QString addressTemplate)
{
    std::shared_ptr<const VectorTile> tile;
    try {
        tile = co_await loader->load(addressTemplate, key.id);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[maps] tile %1/%2/%3 not loaded:").arg(key.id.z).arg(key.id.x).arg(key.id.y)
                           << error.what();
    }
    if (!self)
        co_return;
    const auto slot = self->m_slots.find(key);
    // Dropped meanwhile by a zoom change.
    if (slot == self->m_slots.end())
        co_return;
    slot->second.tile = std::move(tile);
    self->update();
}

void VectorTileLayer::paintEvent(QPaintEvent*)
{
    const std::vector<InView> tiles = inView();
    requestMissing(tiles);
    std::vector<PlacedTile> placed;
    for (const InView& tile : tiles) {
        const Slot& slot = m_slots[tile.key];
        if (slot.tile)
            placed.push_back({tile.key.source, tile.target, slot.tile});
    }
    QPainter painter(this);
    painter.setFont(font());
    paintMap(painter, *m_style, placed, m_zoom, QRectF(rect()));
}

} // namespace velplat

#include "moc_vector_tile_layer.cpp"
