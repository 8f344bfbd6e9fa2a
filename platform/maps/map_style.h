#pragma once
// A GL-style map style document as the tile painter needs it: its vector sources (tile
// address templates) and its drawable layers in drawing order.
//
//   const velplat::MapStyle style = velplat::parseMapStyle(documentBytes, styleAddress);
//   // or, fetching the document and the TileJSON of sources that only give a "url":
//   const velplat::MapStyle style = co_await velplat::readMapStyle(client, styleAddress);
//
// Layers of type background, fill, line and symbol are kept; other types (raster, hillshade,
// fill-extrusion, ...) are left out. Sprites and glyph sets are not read: fill patterns and
// icons are not drawn, and labels use the application's font.

#include "platform/http/client_http.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velplat {

class MapStyleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapSource {
    std::string name;
    // Tile address templates with {z}, {x} and {y}.
    QStringList tiles;
    // Where a source gives only a TileJSON address (resolved by readMapStyle).
    QUrl tileJson;
    int minZoom = 0;
    int maxZoom = 14;
};

enum class StyleLayerType { Background, Fill, Line, Symbol };

struct StyleLayer {
    std::string id;
    StyleLayerType type = StyleLayerType::Background;
    std::string source;
    std::string sourceLayer;
    double minZoom = 0;
    double maxZoom = 24;
    bool visible = true;
    nlohmann::ordered_json filter;
    nlohmann::ordered_json paint = nlohmann::ordered_json::object();
    nlohmann::ordered_json layout = nlohmann::ordered_json::object();

    // A paint or layout property (null when not set).
    const nlohmann::ordered_json& paintValue(const char* name) const;
    const nlohmann::ordered_json& layoutValue(const char* name) const;
    bool shownAt(double zoom) const { return visible && zoom >= minZoom && zoom < maxZoom; }
};

struct MapStyle {
    std::string name;
    std::vector<MapSource> sources;
    std::vector<StyleLayer> layers;

    const MapSource* source(const std::string& name) const;
};

struct MapStyleOptions {
    // Whether skipped layers and sources are written to the debug output.
    bool logging = true;
};

// Parses a style document; relative tile and TileJSON addresses resolve against `address`.
// Throws MapStyleError when the document is not a style.
MapStyle parseMapStyle(const QByteArray& document, const QUrl& address, MapStyleOptions options = {});

// Fetches the style at `address`, then the TileJSON of each source that has no tile list.
// Throws MapStyleError, HttpFailure or its transport error.
QCoro::Task<MapStyle> readMapStyle(std::shared_ptr<vl::ClientHttp> client, QUrl address, MapStyleOptions options = {});

} // namespace velplat
