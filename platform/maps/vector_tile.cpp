#include "platform/maps/vector_tile.h"

#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>


namespace velplat {

namespace {

// Field numbers of the vector tile schema.
namespace tile_field {
constexpr protozero::pbf_tag_type layers = 3;
}
namespace layer_field {
constexpr protozero::pbf_tag_type name = 1;
constexpr protozero::pbf_tag_type features = 2;
constexpr protozero::pbf_tag_type keys = 3;
constexpr protozero::pbf_tag_type values = 4;
constexpr protozero::pbf_tag_type extent = 5;
constexpr protozero::pbf_tag_type version = 15;
}
namespace feature_field {
constexpr protozero::pbf_tag_type id = 1;
constexpr protozero::pbf_tag_type tags = 2;
constexpr protozero::pbf_tag_type type = 3;
constexpr protozero::pbf_tag_type geometry = 4;
}

constexpr std::uint32_t kMoveTo = 1;
constexpr std::uint32_t kLineTo = 2;
constexpr std::uint32_t kClosePath = 7;

// A coordinate this far outside the tile is garbage, not a buffer.
constexpr std::int64_t kCoordinateLimit = std::int64_t(1) << 28;

// protozero only asserts the wire type; garbage must be refused, not asserted on.
void expectWire(const protozero::pbf_reader& reader, protozero::pbf_wire_type wire)
{
    if (reader.wire_type() != wire)
        throw VectorTileError("field " + std::to_string(reader.tag()) + " has the wrong wire type");
}

constexpr auto kVarint = protozero::pbf_wire_type::varint;
constexpr auto kFixed32 = protozero::pbf_wire_type::fixed32;
constexpr auto kFixed64 = protozero::pbf_wire_type::fixed64;
constexpr auto kBytes = protozero::pbf_wire_type::length_delimited;

struct RawFeature {
    std::optional<std::uint64_t> id;
    std::vector<std::uint32_t> tags;
    GeometryType type = GeometryType::Unknown;
    std::vector<std::uint32_t> geometry;
};

nlohmann::ordered_json decodeValue(protozero::pbf_reader value)
{
    nlohmann::ordered_json decoded;
    while (value.next()) {
        switch (value.tag()) {
        case 1: expectWire(value, kBytes); decoded = value.get_string(); break;
        case 2: expectWire(value, kFixed32); decoded = static_cast<double>(value.get_float()); break;
        case 3: expectWire(value, kFixed64); decoded = value.get_double(); break;
        case 4: expectWire(value, kVarint); decoded = value.get_int64(); break;
        case 5: expectWire(value, kVarint); decoded = value.get_uint64(); break;
        case 6: expectWire(value, kVarint); decoded = value.get_sint64(); break;
        case 7: expectWire(value, kVarint); decoded = value.get_bool(); break;
        default: value.skip();
        }
    }
    return decoded;
}

template<typename Range>
std::vector<std::uint32_t> toVector(Range range)
{
    std::vector<std::uint32_t> out;
    out.reserve(range.size());
    for (const std::uint32_t v : range)
        out.push_back(v);
    return out;
}

RawFeature readFeature(protozero::pbf_reader feature)
{
    RawFeature raw;
    while (feature.next()) {
        switch (feature.tag()) {
        case feature_field::id: expectWire(feature, kVarint); raw.id = feature.get_uint64(); break;
        case feature_field::tags: expectWire(feature, kBytes); raw.tags = toVector(feature.get_packed_uint32()); break;
        case feature_field::type: {
            expectWire(feature, kVarint);
            const std::uint32_t type = feature.get_enum();
            raw.type = type <= 3 ? static_cast<GeometryType>(type) : GeometryType::Unknown;
            break;
        }
        case feature_field::geometry: expectWire(feature, kBytes); raw.geometry = toVector(feature.get_packed_uint32()); break;
        default: feature.skip();
        }
    }
    return raw;
}

std::int64_t zigzag(std::uint32_t n)
{
    return static_cast<std::int64_t>(n >> 1) ^ -static_cast<std::int64_t>(n & 1);
}

std::vector<std::vector<QPoint>> decodeGeometry(const std::vector<std::uint32_t>& commands, GeometryType type)
{
    std::vector<std::vector<QPoint>> parts;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::size_t i = 0;
    while (i < commands.size()) {
        const std::uint32_t id = commands[i] & 0x7;
        const std::uint32_t count = commands[i] >> 3;
        ++i;
        if (id == kClosePath) {
            if (parts.empty())
                throw VectorTileError("ClosePath before any MoveTo");
            continue;
        }
        if (id != kMoveTo && id != kLineTo)
            throw VectorTileError("unknown geometry command " + std::to_string(id));
        if (count > (commands.size() - i) / 2)
            throw VectorTileError("geometry command runs past its data");
        if (id == kLineTo && parts.empty())
            throw VectorTileError("LineTo before any MoveTo");
        for (std::uint32_t k = 0; k < count; ++k) {
            x += zigzag(commands[i++]);
            y += zigzag(commands[i++]);
            if (x < -kCoordinateLimit || x > kCoordinateLimit || y < -kCoordinateLimit || y > kCoordinateLimit)
                throw VectorTileError("coordinate out of range");
            // Each point of a multi-point MoveTo is a part of its own; lines and rings
            // start a part with their one MoveTo.
            if (id == kMoveTo && (type == GeometryType::Point || k == 0))
                parts.emplace_back();
            parts.back().emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return parts;
}

VectorLayer readLayer(protozero::pbf_reader layer)
{
    VectorLayer decoded;
    std::vector<std::string> keys;
    std::vector<nlohmann::ordered_json> values;
    std::vector<RawFeature> raw;
    while (layer.next()) {
        switch (layer.tag()) {
        case layer_field::name: expectWire(layer, kBytes); decoded.name = layer.get_string(); break;
        case layer_field::features: expectWire(layer, kBytes); raw.push_back(readFeature(layer.get_message())); break;
        case layer_field::keys: expectWire(layer, kBytes); keys.push_back(layer.get_string()); break;
        case layer_field::values: expectWire(layer, kBytes); values.push_back(decodeValue(layer.get_message())); break;
        case layer_field::extent: expectWire(layer, kVarint); decoded.extent = layer.get_uint32(); break;
        case layer_field::version: layer.skip(); break;
        default: layer.skip();
        }
    }
    if (decoded.extent == 0 || decoded.extent > (1u << 20))
        throw VectorTileError("layer extent out of range");
    decoded.features.reserve(raw.size());
    for (RawFeature& feature : raw) {
        if (feature.tags.size() % 2 != 0)
            throw VectorTileError("odd number of feature tags");
        VectorFeature out;
        out.id = feature.id;
        out.type = feature.type;
        for (std::size_t t = 0; t < feature.tags.size(); t += 2) {
            const std::uint32_t key = feature.tags[t];
            const std::uint32_t value = feature.tags[t + 1];
            if (key >= keys.size() || value >= values.size())
                throw VectorTileError("feature tag points past the layer's keys or values");
            out.properties.emplace_back(keys[key], values[value]);
        }
        out.geometry = decodeGeometry(feature.geometry, feature.type);
        decoded.features.push_back(std::move(out));
    }
    return decoded;
}

} // namespace

const nlohmann::ordered_json* VectorFeature::property(std::string_view key) const
{
    for (const auto& [name, value] : properties) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

const VectorLayer* VectorTile::layer(std::string_view name) const
{
    for (const VectorLayer& candidate : layers) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

VectorTile decodeVectorTile(const QByteArray& bytes)
{
    VectorTile tile;
    try {
        protozero::pbf_reader reader(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        while (reader.next()) {
            if (reader.tag() == tile_field::layers) {
                expectWire(reader, kBytes);
                tile.layers.push_back(readLayer(reader.get_message()));
            } else {
                reader.skip();
            }
        }
    } catch (const protozero::exception& error) {
        throw VectorTileError(std::string("malformed tile: ") + error.what());
    }
    return tile;
}

const char* geometryTypeName(GeometryType type)
{
    switch (type) {
    case GeometryType::Point: return "Point";
    case GeometryType::LineString: return "LineString";
    case GeometryType::Polygon: return "Polygon";
    case GeometryType::Unknown: break;
    }
    return "Unknown";
}

} // namespace velplat
