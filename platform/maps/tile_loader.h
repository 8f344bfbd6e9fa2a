#pragma once
// Loads vector tiles over HTTP and keeps each one in a disk cache, so a tile seen once is
// drawn again without the network.
//
//   velplat::TileLoader loader(client, velplat::AppFolders().cacheDir() + "/tiles");
//   std::shared_ptr<const velplat::VectorTile> tile = co_await loader.load(source.tiles.first(), {14, 8710, 5955});
//
// A cached tile is used as it is: published tiles change rarely and the cache folder may be
// emptied at any time. Tiles that arrive gzip-compressed without saying so are inflated. An
// answer of 204 or 404 is an empty tile (the service has no data there). Disk and decoding
// run on workers. UI thread only.

#include "platform/http/client_http.h"
#include "platform/maps/vector_tile.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <compare>
#include <memory>
#include <stdexcept>

namespace velplat {

class TileLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;
    auto operator<=>(const TileId&) const = default;
};

// The template with {z}, {x} and {y} replaced.
QString tileAddress(const QString& addressTemplate, TileId id);

// The bytes, inflated when they are a gzip stream; throws TileLoadError when the stream is
// broken or would inflate beyond any real tile.
QByteArray inflateIfGzip(const QByteArray& bytes);

class TileLoader {
public:
    // An empty `cacheFolder` keeps nothing on disk.
    TileLoader(std::shared_ptr<vl::ClientHttp> client, QString cacheFolder);

    // Throws TileLoadError (another status, a broken stream), VectorTileError or the
    // client's HttpFailure.
    QCoro::Task<std::shared_ptr<const VectorTile>> load(QString addressTemplate, TileId id);

    // Where the tile at `address` is kept.
    QString cacheFileFor(const QString& address) const;

private:
    std::shared_ptr<vl::ClientHttp> m_client;
    QString m_cacheFolder;
};

} // namespace velplat
