#pragma once
// Small vector tiles written with protozero's writer, for the map tests.

#include <protozero/pbf_writer.hpp>

#include <QByteArray>
#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

namespace maptest {

inline std::uint32_t command(std::uint32_t id, std::uint32_t count)
{
    return (count << 3) | id;
}

inline std::uint32_t zz(std::int32_t n)
{
    return static_cast<std::uint32_t>((n << 1) ^ (n >> 31));
}

// One feature: a point, a line or a polygon ring (type 1, 2, 3 as in the tile), with a "class"
// and, when not empty, a "name".
struct Shape {
    std::uint32_t type;
    std::vector<QPoint> points;
    std::string className;
    std::string name;
};

struct Square {
    std::string className;
    int left, top, right, bottom;
};

// A tile with one layer `layerName` (extent 4096) holding `shapes`.
inline QByteArray shapesTile(const std::string& layerName, const std::vector<Shape>& shapes)
{
    std::string data;
    {
        protozero::pbf_writer tile(data);
        protozero::pbf_writer layer(tile, 3);
        layer.add_uint32(15, 2);
        layer.add_string(1, layerName);
        std::vector<std::string> values;
        const auto valueIndex = [&values](const std::string& value) {
            values.push_back(value);
            return static_cast<std::uint32_t>(values.size() - 1);
        };
        for (const Shape& shape : shapes) {
            protozero::pbf_writer feature(layer, 2);
            std::vector<std::uint32_t> tags{0, valueIndex(shape.className)};
            if (!shape.name.empty()) {
                tags.push_back(1);
                tags.push_back(valueIndex(shape.name));
            }
            feature.add_packed_uint32(2, tags.begin(), tags.end());
            feature.add_enum(3, static_cast<int32_t>(shape.type));
            std::vector<std::uint32_t> geometry{command(1, 1), zz(shape.points.front().x()), zz(shape.points.front().y())};
            if (shape.points.size() > 1)
                geometry.push_back(command(2, static_cast<std::uint32_t>(shape.points.size() - 1)));
            for (std::size_t i = 1; i < shape.points.size(); ++i) {
                geometry.push_back(zz(shape.points[i].x() - shape.points[i - 1].x()));
                geometry.push_back(zz(shape.points[i].y() - shape.points[i - 1].y()));
            }
            if (shape.type == 3)
                geometry.push_back(command(7, 1));
            feature.add_packed_uint32(4, geometry.begin(), geometry.end());
        }
        layer.add_string(3, "class");
        layer.add_string(3, "name");
        for (const std::string& value : values) {
            protozero::pbf_writer written(layer, 4);
            written.add_string(1, value);
        }
        layer.add_uint32(5, 4096);
    }
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

// One polygon per square, each tagged with its "class".
inline QByteArray squaresTile(const std::string& layerName, const std::vector<Square>& squares)
{
    std::vector<Shape> shapes;
    for (const Square& s : squares)
        shapes.push_back({3, {{s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}}, s.className, {}});
    return shapesTile(layerName, shapes);
}

} // namespace maptest
