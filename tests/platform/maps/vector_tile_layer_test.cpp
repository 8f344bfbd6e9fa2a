#include "platform/maps/vector_tile_layer.h"

#include "tests/platform/maps/map_tiles.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace vector_tile_layer_test {

namespace {

std::string styleFor(const QString& origin)
{
    return R"json({"version": 8,
      "sources": {"base": {"type": "vector", "tiles": [")json" + origin.toStdString() + R"json(/t/{z}/{x}/{y}.pbf"], "maxzoom": 2}},
      "layers": [
        {"id": "bg", "type": "background", "paint": {"background-color": "#ffffff"}},
        {"id": "parks", "type": "fill", "source": "base", "source-layer": "landuse", "paint": {"fill-color": "#00ff00"}}
      ]})json";
}

} // namespace

TEST(VectorTileLayer, TilesAroundTheCentreAreLoadedAndDrawnWhereTheyBelong)
{
    // Every tile is a park covering its top-left quarter.
    const QByteArray tile = maptest::squaresTile("landuse", {{"park", 0, 0, 2048, 2048}});
    std::mutex seenMutex;
    std::set<std::string> seen;
    veltest::FakeBackEnd server([&](const veltest::SeenRequest& request, int) {
        {
            std::lock_guard lock(seenMutex);
            seen.insert(request.path);
        }
        veltest::FakeAnswer made = veltest::answer(200, tile.toStdString());
        made.contentType = "application/x-protobuf";
        return made;
    });
    const auto style = std::make_shared<const velplat::MapStyle>(
        velplat::parseMapStyle(QByteArray::fromStdString(styleFor(server.origin())), QUrl(), {.logging = false}));
    QTemporaryDir cache;
    auto loader = std::make_shared<velplat::TileLoader>(std::make_shared<vl::ClientHttp>(), cache.path());

    velplat::VectorTileLayer layer(style, loader);
    layer.resize(512, 512);
    // Zoom 1.0 centred on 0,0: the four tiles of zoom 1 meet in the middle of the widget.
    layer.setCenter(0, 0, 1);
    layer.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return layer.loadedTilesInView() == 4; }));
    {
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(seen, (std::set<std::string>{"/t/1/0/0.pbf", "/t/1/1/0.pbf", "/t/1/0/1.pbf", "/t/1/1/1.pbf"}));
    }
    const QImage image = layer.grab().toImage();
    // Tiles are 512 wide: tile 1/0/0 spans (-256,-256)..(256,256), so its park lies outside the
    // widget; only the park of tile 1/1/1, (256,256)..(512,512), is in view.
    EXPECT_EQ(image.pixel(400, 400), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(300, 300), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(400, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(100, 400), qRgb(255, 255, 255));
}

} // namespace vector_tile_layer_test
