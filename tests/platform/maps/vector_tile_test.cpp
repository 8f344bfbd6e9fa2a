#include "platform/maps/vector_tile.h"

#include <protozero/pbf_writer.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vector_tile_test {

namespace {

using velplat::GeometryType;
using velplat::VectorTileError;

std::uint32_t command(std::uint32_t id, std::uint32_t count)
{
    return (count << 3) | id;
}

std::uint32_t zz(std::int32_t n)
{
    return static_cast<std::uint32_t>((n << 1) ^ (n >> 31));
}

void addPacked(protozero::pbf_writer& writer, protozero::pbf_tag_type tag, const std::vector<std::uint32_t>& values)
{
    writer.add_packed_uint32(tag, values.begin(), values.end());
}

QByteArray bytesOf(const std::string& data)
{
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

// One layer "water" with a square lake, a two-point feature and a line, and every value type.
std::string sampleTile()
{
    std::string data;
    protozero::pbf_writer tile(data);
    {
        protozero::pbf_writer layer(tile, 3);
        layer.add_uint32(15, 2);
        layer.add_string(1, "water");
        {
            protozero::pbf_writer feature(layer, 2);
            feature.add_uint64(1, 42);
            addPacked(feature, 2, {0, 0, 1, 1});
            feature.add_enum(3, 3);
            addPacked(feature, 4, {command(1, 1), zz(10), zz(10), command(2, 3), zz(20), zz(0), zz(0), zz(20), zz(-20), zz(0),
                                   command(7, 1)});
        }
        {
            protozero::pbf_writer feature(layer, 2);
            addPacked(feature, 2, {2, 2, 3, 3, 4, 4});
            feature.add_enum(3, 1);
            addPacked(feature, 4, {command(1, 2), zz(5), zz(6), zz(-5), zz(100)});
        }
        {
            protozero::pbf_writer feature(layer, 2);
            addPacked(feature, 2, {5, 5});
            feature.add_enum(3, 2);
            addPacked(feature, 4, {command(1, 1), zz(0), zz(4096), command(2, 2), zz(100), zz(-10), zz(100), zz(-10)});
        }
        layer.add_string(3, "class");
        layer.add_string(3, "rank");
        layer.add_string(3, "area");
        layer.add_string(3, "ratio");
        layer.add_string(3, "wet");
        layer.add_string(3, "big");
        {
            protozero::pbf_writer value(layer, 4);
            value.add_string(1, "lake");
        }
        {
            protozero::pbf_writer value(layer, 4);
            value.add_sint64(6, -3);
        }
        {
            protozero::pbf_writer value(layer, 4);
            value.add_float(2, 1.5f);
        }
        {
            protozero::pbf_writer value(layer, 4);
            value.add_double(3, 0.25);
        }
        {
            protozero::pbf_writer value(layer, 4);
            value.add_bool(7, true);
        }
        {
            protozero::pbf_writer value(layer, 4);
            value.add_uint64(5, 5000000000ull);
        }
        layer.add_uint32(5, 4096);
    }
    return data;
}

// A layer whose one feature carries `tags` and `geometry` and has a single key and value.
std::string tileWith(const std::vector<std::uint32_t>& tags, const std::vector<std::uint32_t>& geometry)
{
    std::string data;
    protozero::pbf_writer tile(data);
    protozero::pbf_writer layer(tile, 3);
    layer.add_string(1, "roads");
    {
        protozero::pbf_writer feature(layer, 2);
        addPacked(feature, 2, tags);
        feature.add_enum(3, 2);
        addPacked(feature, 4, geometry);
    }
    layer.add_string(3, "class");
    {
        protozero::pbf_writer value(layer, 4);
        value.add_string(1, "primary");
    }
    return data;
}

} // namespace

TEST(VectorTile, LayersFeaturesGeometryAndTagsAreDecoded)
{
    const velplat::VectorTile tile = velplat::decodeVectorTile(bytesOf(sampleTile()));
    ASSERT_EQ(tile.layers.size(), 1u);
    const velplat::VectorLayer* water = tile.layer("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(tile.layer("roads"), nullptr);
    EXPECT_EQ(water->extent, 4096u);
    ASSERT_EQ(water->features.size(), 3u);

    const velplat::VectorFeature& lake = water->features[0];
    EXPECT_EQ(lake.type, GeometryType::Polygon);
    EXPECT_EQ(lake.id, std::optional<std::uint64_t>(42));
    const std::vector<std::vector<QPoint>> ring{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
    EXPECT_EQ(lake.geometry, ring);
    ASSERT_NE(lake.property("class"), nullptr);
    EXPECT_EQ(*lake.property("class"), "lake");
    EXPECT_EQ(*lake.property("rank"), -3);
    EXPECT_EQ(lake.property("name"), nullptr);

    const velplat::VectorFeature& points = water->features[1];
    EXPECT_EQ(points.type, GeometryType::Point);
    EXPECT_FALSE(points.id.has_value());
    const std::vector<std::vector<QPoint>> twoPoints{{{5, 6}}, {{0, 106}}};
    EXPECT_EQ(points.geometry, twoPoints);
    EXPECT_DOUBLE_EQ(points.property("area")->get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(points.property("ratio")->get<double>(), 0.25);
    EXPECT_EQ(*points.property("wet"), true);

    const velplat::VectorFeature& line = water->features[2];
    EXPECT_EQ(line.type, GeometryType::LineString);
    const std::vector<std::vector<QPoint>> path{{{0, 4096}, {100, 4086}, {200, 4076}}};
    EXPECT_EQ(line.geometry, path);
    EXPECT_EQ(line.property("big")->get<std::uint64_t>(), 5000000000ull);
}

TEST(VectorTile, MalformedTilesAreRefusedWithAnError)
{
    const std::string good = sampleTile();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in the middle of the layer", good.substr(0, good.size() / 2)},
        {"cut one byte short", good.substr(0, good.size() - 1)},
        {"not a protobuf message", std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11)},
        {"layer field with the wrong wire type", std::string("\x18\x05", 2)},
        {"tag past the layer's keys", tileWith({3, 0}, {command(1, 1), zz(1), zz(1)})},
        {"tag past the layer's values", tileWith({0, 7}, {command(1, 1), zz(1), zz(1)})},
        {"odd number of tags", tileWith({0}, {command(1, 1), zz(1), zz(1)})},
        {"command count past its data", tileWith({0, 0}, {command(1, 1), zz(1), zz(1), command(2, 1000)})},
        {"LineTo before MoveTo", tileWith({0, 0}, {command(2, 1), zz(1), zz(1)})},
        {"unknown command", tileWith({0, 0}, {command(4, 1), zz(1), zz(1)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(velplat::decodeVectorTile(bytesOf(c.bytes)), VectorTileError);
    }
}

TEST(VectorTile, EveryCutOfATileDecodesOrIsRefusedWithoutCrashing)
{
    const std::string good = sampleTile();
    int refused = 0;
    for (std::size_t length = 0; length < good.size(); ++length) {
        try {
            velplat::decodeVectorTile(bytesOf(good.substr(0, length)));
        } catch (const VectorTileError&) {
            ++refused;
        }
    }
    // Only the empty prefix is a whole (empty) tile: the one layer spans the rest.
    EXPECT_EQ(refused, static_cast<int>(good.size()) - 1);
    EXPECT_TRUE(velplat::decodeVectorTile(QByteArray()).layers.empty());
}

} // namespace vector_tile_test
