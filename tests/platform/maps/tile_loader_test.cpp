#include "platform/maps/map_style.h"
#include "platform/maps/tile_loader.h"

#include "platform/http/http_failure.h"
#include "tests/platform/maps/map_tiles.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>

namespace tile_loader_test {

namespace {

QByteArray gzip(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

veltest::FakeAnswer binary(int status, const QByteArray& body)
{
    veltest::FakeAnswer made = veltest::answer(status, text(body));
    made.contentType = "application/x-protobuf";
    return made;
}

std::string classOf(const velplat::VectorTile& tile)
{
    const velplat::VectorLayer* layer = tile.layer("landuse");
    if (!layer || layer->features.empty() || !layer->features.front().property("class"))
        return std::string();
    return layer->features.front().property("class")->get<std::string>();
}

} // namespace

TEST(TileLoader, ATileLoadedOnceComesFromTheDiskCacheWhenTheServerIsGone)
{
    QTemporaryDir cache;
    const QByteArray park = maptest::squaresTile("landuse", {{"park", 0, 0, 100, 100}});
    std::optional<veltest::FakeBackEnd> server;
    server.emplace([&](const veltest::SeenRequest& request, int) {
        // Sent compressed without saying so, as some tile servers do.
        if (request.path == "/tiles/3/4/2.pbf")
            return binary(200, gzip(park));
        return veltest::answer(404, "");
    });
    const QString addressTemplate = server->origin() + QStringLiteral("/tiles/{z}/{x}/{y}.pbf");
    const auto client = std::make_shared<vl::ClientHttp>();
    {
        velplat::TileLoader loader(client, cache.filePath(QStringLiteral("tiles")));
        const auto tile = veltest::waitOrThrow(loader.load(addressTemplate, {3, 4, 2}));
        EXPECT_EQ(classOf(*tile), "park");
    }
    server.reset();

    velplat::TileLoader offline(client, cache.filePath(QStringLiteral("tiles")));
    const auto again = veltest::waitOrThrow(offline.load(addressTemplate, {3, 4, 2}));
    EXPECT_EQ(classOf(*again), "park");
    // A tile never loaded has no copy to fall back on.
    EXPECT_THROW(veltest::waitOrThrow(offline.load(addressTemplate, {3, 4, 3})), vl::HttpFailure);
}

TEST(TileLoader, AnswersOtherThanATileAreEmptyOrRefusedAndNothingBadIsCached)
{
    const QByteArray park = maptest::squaresTile("landuse", {{"park", 0, 0, 100, 100}});
    enum class Outcome { empty, loadError, tileError };
    struct Case {
        const char* what;
        veltest::FakeAnswer answer;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no tile there", veltest::answer(404, ""), Outcome::empty},
        {"no content", veltest::answer(204, ""), Outcome::empty},
        {"server failure", veltest::answer(500, "oops"), Outcome::loadError},
        {"gzip stream cut short", binary(200, gzip(park).left(20)), Outcome::loadError},
        {"not a tile", binary(200, QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11)), Outcome::tileError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir cache;
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return c.answer; });
        velplat::TileLoader loader(std::make_shared<vl::ClientHttp>(), cache.path());
        const QString addressTemplate = server.origin() + QStringLiteral("/{z}/{x}/{y}");
        const QString cached = loader.cacheFileFor(velplat::tileAddress(addressTemplate, {1, 0, 0}));
        switch (c.outcome) {
        case Outcome::empty:
            EXPECT_TRUE(veltest::waitOrThrow(loader.load(addressTemplate, {1, 0, 0}))->layers.empty());
            break;
        case Outcome::loadError:
            EXPECT_THROW(veltest::waitOrThrow(loader.load(addressTemplate, {1, 0, 0})), velplat::TileLoadError);
            EXPECT_FALSE(QFile::exists(cached));
            break;
        case Outcome::tileError:
            EXPECT_THROW(veltest::waitOrThrow(loader.load(addressTemplate, {1, 0, 0})), velplat::VectorTileError);
            EXPECT_FALSE(QFile::exists(cached));
            break;
        }
    }
}

TEST(MapStyleReader, SourcesGivenByTileJsonGetTheirTileAddresses)
{
    const std::string style = R"({"version": 8,
      "sources": {"base": {"type": "vector", "url": "/planet"}},
      "layers": [{"id": "parks", "type": "fill", "source": "base", "source-layer": "landuse"}]})";
    veltest::FakeBackEnd server([&](const veltest::SeenRequest& request, int) {
        if (request.path == "/styles/liberty")
            return veltest::answer(200, style);
        if (request.path == "/planet")
            return veltest::answer(200, R"({"tiles": ["/planet/{z}/{x}/{y}.pbf"], "minzoom": 0, "maxzoom": 12})");
        return veltest::answer(404, "");
    });
    const auto client = std::make_shared<vl::ClientHttp>();
    const velplat::MapStyle read =
        veltest::waitOrThrow(velplat::readMapStyle(client, QUrl(server.origin() + QStringLiteral("/styles/liberty")), {.logging = false}));
    ASSERT_EQ(read.sources.size(), 1u);
    EXPECT_EQ(read.sources[0].tiles, QStringList{server.origin() + QStringLiteral("/planet/{z}/{x}/{y}.pbf")});
    EXPECT_EQ(read.sources[0].maxZoom, 12);

    EXPECT_THROW(veltest::waitOrThrow(velplat::readMapStyle(client, QUrl(server.origin() + QStringLiteral("/styles/none")),
                                                            {.logging = false})),
                 velplat::MapStyleError);
}

} // namespace tile_loader_test
