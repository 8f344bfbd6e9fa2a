#pragma once
// Small vector tiles written with protozero's writer, for the map tests.

#include <protozero/pbf_writer.hpp>

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace maptest {

struct Square {
    std::string className;
    int left, top, right, bottom;
};

inline std::uint32_t command(std::uint32_t id, std::uint32_t count)
{
    return (count << 3) | id;
}

inline std::uint32_t zz(std::int32_t n)
{
    return static_cast<std::uint32_t>((n << 1) ^ (n >> 31));
}

// A tile with one layer `layerName` (extent 4096) holding one polygon per square, each tagged
// with its "class".
inline QByteArray squaresTile(const std::string& layerName, const std::vector<Square>& squares)
{
    std::string data;
    {
        protozero::pbf_writer tile(data);
        protozero::pbf_writer layer(tile, 3);
        layer.add_uint32(15, 2);
        layer.add_string(1, layerName);
        for (std::size_t i = 0; i < squares.size(); ++i) {
            const Square& s = squares[i];
            protozero::pbf_writer feature(layer, 2);
            const std::vector<std::uint32_t> tags{0, static_cast<std::uint32_t>(i)};
            feature.add_packed_uint32(2, tags.begin(), tags.end());
            feature.add_enum(3, 3);
            const std::vector<std::uint32_t> geometry{
                command(1, 1), zz(s.left), zz(s.top), command(2, 3), zz(s.right - s.left), zz(0), zz(0),
                zz(s.bottom - s.top), zz(s.left - s.right), zz(0), command(7, 1)};
            feature.add_packed_uint32(4, geometry.begin(), geometry.end());
        }
        layer.add_string(3, "class");
        for (const Square& s : squares) {
            protozero::pbf_writer value(layer, 4);
            value.add_string(1, s.className);
        }
        layer.add_uint32(5, 4096);
    }
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

} // namespace maptest
