#include "platform/maps/tile_loader.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/atomic_file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <zlib.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace velplat {

namespace {

// Real tiles inflate to a few megabytes at most.
constexpr qsizetype kMaxInflated = 64 * 1024 * 1024;

using Decoded = std::pair<QByteArray, std::shared_ptr<const VectorTile>>;

Decoded inflateAndDecode(const QByteArray& body)
{
    QByteArray raw = inflateIfGzip(body);
    auto tile = std::make_shared<const VectorTile>(decodeVectorTile(raw));
    return {std::move(raw), std::move(tile)};
}

std::optional<std::shared_ptr<const VectorTile>> readCached(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileIfExists(path);
    if (!bytes)
        return std::nullopt;
    try {
        return std::make_shared<const VectorTile>(decodeVectorTile(*bytes));
    } catch (const VectorTileError& error) {
        // A damaged cache entry is fetched again.
        qDebug().noquote() << "[maps] cached tile dropped:" << path << error.what();
        QFile::remove(path);
        return std::nullopt;
    }
}

} // namespace

QString tileAddress(const QString& addressTemplate, TileId id)
{
    QString address = addressTemplate;
    address.replace(QStringLiteral("{z}"), QString::number(id.z));
    address.replace(QStringLiteral("{x}"), QString::number(id.x));
    address.replace(QStringLiteral("{y}"), QString::number(id.y));
    return address;
}

QByteArray inflateIfGzip(const QByteArray& bytes)
{
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1f || static_cast<unsigned char>(bytes[1]) != 0x8b)
        return bytes;
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw TileLoadError("inflate could not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    std::array<char, 64 * 1024> chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            throw TileLoadError("broken gzip stream");
        }
        out.append(chunk.data(), static_cast<qsizetype>(chunk.size() - stream.avail_out));
        if (out.size() > kMaxInflated) {
            inflateEnd(&stream);
            throw TileLoadError("tile inflates beyond the size limit");
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw TileLoadError("gzip stream cut short");
        }
    }
    inflateEnd(&stream);
    return out;
}

TileLoader::TileLoader(std::shared_ptr<vl::ClientHttp> client, QString cacheFolder)
    : m_client(std::move(client))
    , m_cacheFolder(std::move(cacheFolder))
{
    if (!m_cacheFolder.isEmpty() && !QDir().mkpath(m_cacheFolder)) {
        qDebug().noquote() << "[maps] no tile cache at" << m_cacheFolder;
        m_cacheFolder.clear();
    }
}

QString TileLoader::cacheFileFor(const QString& address) const
{
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    return m_cacheFolder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".mvt");
}

QCoro::Task<std::shared_ptr<const VectorTile>> TileLoader::load(QString addressTemplate, TileId id)
{
    const QString address = tileAddress(addressTemplate, id);
    const QString cacheFile = m_cacheFolder.isEmpty() ? QString() : cacheFileFor(address);
    if (!cacheFile.isEmpty()) {
        const std::optional<std::shared_ptr<const VectorTile>> cached = co_await runOnWorker(&readCached, cacheFile);
        if (cached)
            co_return *cached;
    }

    // The client is held by the frame: the loader may go while the request runs.
    const std::shared_ptr<vl::ClientHttp> client = m_client;
    const velplat::HttpResponse answer = co_await client->send(client->request("GET", QUrl(address)));
    QByteArray raw;
    std::shared_ptr<const VectorTile> tile;
    if (answer.status == 204 || answer.status == 404) {
        tile = std::make_shared<const VectorTile>();
    } else if (answer.status >= 200 && answer.status <= 299) {
        Decoded decoded = co_await runOnWorker(&inflateAndDecode, answer.body);
        raw = std::move(decoded.first);
        tile = std::move(decoded.second);
    } else {
        throw TileLoadError("status " + std::to_string(answer.status) + " for " + address.toStdString());
    }

    if (!cacheFile.isEmpty()) {
        try {
            co_await writeFileAtomicallyAsync(cacheFile, raw);
        } catch (const FileError& error) {
            // The tile is still drawn; it is fetched again next time.
            qDebug().noquote() << "[maps] tile not cached:" << error.what();
        }
    }
    co_return tile;
}

} // namespace velplat
