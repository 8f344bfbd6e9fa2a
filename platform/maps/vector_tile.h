#pragma once
// A decoded Mapbox Vector Tile (version 1 and 2): named layers of features, each with its
// geometry in tile units (0 .. extent, with some buffer outside) and its properties.
//
//   const velplat::VectorTile tile = velplat::decodeVectorTile(bytes);
//   if (const velplat::VectorLayer* water = tile.layer("water")) ...
//
// The decoder reads untrusted bytes: every count and index is checked against what the
// buffer holds, and anything malformed throws VectorTileError. Pure; any thread.

#include <QByteArray>
#include <QPoint>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velplat {

class VectorTileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class GeometryType { Unknown = 0, Point = 1, LineString = 2, Polygon = 3 };

struct VectorFeature {
    GeometryType type = GeometryType::Unknown;
    std::optional<std::uint64_t> id;
    // Points: one part per point. Lines: one part per line. Polygons: one closed ring per
    // part (the first point is not repeated), outer rings clockwise on screen, holes
    // counter-clockwise.
    std::vector<std::vector<QPoint>> geometry;
    // Strings, numbers and booleans, in the order the tile lists them.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> properties;

    // The value of `key`, or nullptr.
    const nlohmann::ordered_json* property(std::string_view key) const;
};

struct VectorLayer {
    std::string name;
    std::uint32_t extent = 4096;
    std::vector<VectorFeature> features;
};

struct VectorTile {
    std::vector<VectorLayer> layers;

    // The layer named `name`, or nullptr.
    const VectorLayer* layer(std::string_view name) const;
};

VectorTile decodeVectorTile(const QByteArray& bytes);

// "Point", "LineString", "Polygon" or "Unknown": the names style filters compare with.
const char* geometryTypeName(GeometryType type);

} // namespace velplat
