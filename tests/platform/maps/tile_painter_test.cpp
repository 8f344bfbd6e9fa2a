#include "platform/maps/tile_painter.h"

#include "tests/platform/maps/map_tiles.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tile_painter_test {

namespace {

const char* kStyle = R"({
  "version": 8,
  "sources": {"base": {"type": "vector", "tiles": ["https://tiles.example/{z}/{x}/{y}.pbf"]}},
  "layers": [
    {"id": "bg", "type": "background", "paint": {"background-color": "#ffffff"}},
    {"id": "parks", "type": "fill", "source": "base", "source-layer": "landuse",
     "filter": ["==", "class", "park"], "paint": {"fill-color": "#ff0000"}},
    {"id": "ponds", "type": "fill", "source": "base", "source-layer": "landuse",
     "filter": ["==", ["get", "class"], "pond"],
     "paint": {"fill-color": ["interpolate", ["linear"], ["zoom"], 10, "#0000ff", 20, "#000000"]}}
  ]
})";

QImage paint(const velplat::MapStyle& style, const QByteArray& tileBytes, double zoom, QRectF target = QRectF(0, 0, 256, 256))
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    const std::vector<velplat::PlacedTile> tiles{
        {"base", target, std::make_shared<const velplat::VectorTile>(velplat::decodeVectorTile(tileBytes))}};
    velplat::paintMap(painter, style, tiles, zoom, QRectF(0, 0, 256, 256));
    painter.end();
    return image;
}

} // namespace

TEST(TilePainter, FillsDrawTheirColourWhereThePolygonIsAndTheBackgroundElsewhere)
{
    const velplat::MapStyle style = velplat::parseMapStyle(QByteArray(kStyle), QUrl(), {.logging = false});
    // Left half: a park; bottom right quarter: a pond; top right: a feature no layer draws.
    const QByteArray tile = maptest::squaresTile(
        "landuse", {{"park", 0, 0, 2048, 4096}, {"pond", 2048, 2048, 4096, 4096}, {"farmland", 2048, 0, 4096, 2048}});
    const QImage image = paint(style, tile, 10);
    EXPECT_EQ(image.pixel(64, 64), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(64, 200), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(200, 200), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 64), qRgb(255, 255, 255)) << "unstyled features leave the background";

    // The pond's colour follows the zoom.
    const QImage later = paint(style, tile, 20);
    EXPECT_EQ(later.pixel(200, 200), qRgb(0, 0, 0));
    EXPECT_EQ(later.pixel(64, 64), qRgb(255, 0, 0));
}

TEST(TilePainter, LaterLayersDrawOverEarlierOnes)
{
    const velplat::MapStyle style = velplat::parseMapStyle(QByteArray(kStyle), QUrl(), {.logging = false});
    // A pond inside the park: the pond layer comes later in the style, so it is on top.
    const QByteArray tile = maptest::squaresTile("landuse", {{"pond", 1024, 1024, 3072, 3072}, {"park", 0, 0, 4096, 4096}});
    const QImage image = paint(style, tile, 10);
    EXPECT_EQ(image.pixel(128, 128), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
}

TEST(TilePainter, LinesAndLabelsFollowTheirLayers)
{
    const char* style = R"json({
      "version": 8,
      "sources": {"base": {"type": "vector", "tiles": ["https://tiles.example/{z}/{x}/{y}.pbf"]}},
      "layers": [
        {"id": "bg", "type": "background", "paint": {"background-color": "#ffffff"}},
        {"id": "roads", "type": "line", "source": "base", "source-layer": "roads", "filter": ["==", "$type", "LineString"],
         "paint": {"line-color": "#0000ff", "line-width": {"stops": [[10, 2], [14, 10]]}}},
        {"id": "places", "type": "symbol", "source": "base", "source-layer": "roads", "filter": ["==", "$type", "Point"],
         "layout": {"text-field": "{name}", "text-size": 24}, "paint": {"text-color": "#ff0000"}}
      ]
    })json";
    const velplat::MapStyle parsed = velplat::parseMapStyle(QByteArray(style), QUrl(), {.logging = false});
    // The tile fills the top-left quarter. A road across its middle; a town in its top half;
    // a town just right of it, in the buffer, which the neighbouring tile labels instead.
    const QByteArray tile = maptest::shapesTile("roads", {{2, {{0, 2048}, {4096, 2048}}, "primary", {}},
                                                          {1, {{2048, 1024}}, "town", "MMMM"},
                                                          {1, {{4196, 2048}}, "town", "WWWW"}});
    const QRectF quarter(0, 0, 128, 128);
    const QImage image = paint(parsed, tile, 14, quarter);
    EXPECT_EQ(image.pixel(64, 64), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(64, 60), qRgb(0, 0, 255)) << "10 wide at zoom 14";
    EXPECT_EQ(image.pixel(64, 54), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(140, 64), qRgb(255, 255, 255)) << "a tile's lines stay in its square";

    const auto redIn = [&image](const QRect& area) {
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
            }
        }
        return red;
    };
    EXPECT_GT(redIn(QRect(14, 12, 100, 40)), 20) << "the town's name is written around its point";
    EXPECT_EQ(redIn(QRect(129, 40, 127, 50)), 0) << "a point in the buffer is left to its own tile";

    const QImage narrower = paint(parsed, tile, 10, quarter);
    EXPECT_EQ(narrower.pixel(64, 60), qRgb(255, 255, 255)) << "2 wide at zoom 10";
}

} // namespace tile_painter_test
