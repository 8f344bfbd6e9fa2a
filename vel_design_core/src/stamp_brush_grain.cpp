#include "vel_design_core/src/stamp_brush_grain.h"

#include "platform/async/run_on_worker.h"
#include "vel_design_core/src/record_json.h"
#include "vel_design_core/src/seeded_random.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QImageReader>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veldc {

namespace {

const char* const kGrainFolder = "packages/vel_design_core/assets/grain/";
constexpr qint64 kMaxGrainImagePixels = 8192LL * 8192LL;

QMutex g_rootMutex;
QString g_assetRoot;

std::int64_t wrapCell(double value)
{
    // Cells far outside any canvas still hash; only the low bits matter after wrapping.
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int64_t>(std::clamp(value, -4.0e18, 4.0e18));
}

double octave(QPointF point, std::int64_t seed, double rotation, double scale, double factor)
{
    const double cell = clampReal(scale, 0.12, 9) * 5.4 * factor;
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    const std::int64_t i = wrapCell(std::floor((point.x() * c - point.y() * s) / cell));
    const std::int64_t j = wrapCell(std::floor((point.x() * s + point.y() * c) / cell));
    const std::uint32_t h = (static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(j) * 668265263u
                             + static_cast<std::uint32_t>(seed))
        & 0x7FFFFFFFu;
    return static_cast<double>(h % 10001u) / 10000.0;
}

void setTile(StampBrush& brush, const QByteArray& tile, bool fromImage)
{
    brush.grainTileLuma = std::make_shared<const QByteArray>(tile);
    brush.grainTileSize = kGrainTileSide;
    brush.grainFromImage = fromImage;
}

std::optional<QString> trimmedAssetId(const StampBrush& brush)
{
    if (!brush.grainAssetId)
        return std::nullopt;
    const QString trimmed = brush.grainAssetId->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QByteArray assetTileFromFile(QString path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxGrainImagePixels)
        throw std::runtime_error("image too large");
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    return resizeToSquareLuma(image);
}

} // namespace

QString RiferimentoGrana::toString() const
{
    return QStringLiteral("RiferimentoGrana(k: %1, o: %2, %3)")
        .arg(QString::number(k), QString::number(offsetX), QString::number(offsetY));
}

QByteArray proceduralGrainTileBytes(int n, std::int64_t seed)
{
    n = std::clamp(n, 1, 4096);
    const qint64 area = static_cast<qint64>(n) * n;
    QByteArray tile(static_cast<qsizetype>(area), static_cast<char>(140));
    auto* bytes = reinterpret_cast<uchar*>(tile.data());
    const auto add = [bytes, n](qint64 x, qint64 y, int delta) {
        uchar& b = bytes[x + static_cast<qint64>(n) * y];
        b = static_cast<uchar>(std::clamp(static_cast<int>(b) + delta, 0, 255));
    };
    SeededRandom random(seed);
    const qint64 specks = roundHalfAway(static_cast<double>(area) * 2.2);
    for (qint64 k = 0; k < specks; ++k) {
        const qint64 x = random.nextInt(n);
        const qint64 y = random.nextInt(n);
        const int delta = static_cast<int>(random.nextInt(95)) - 40;
        add(x, y, delta);
    }
    const qint64 streaks = roundHalfAway(static_cast<double>(n) * 14);
    for (qint64 k = 0; k < streaks; ++k) {
        const int steps = static_cast<int>(random.nextInt(18)) + 2;
        qint64 x = random.nextInt(n);
        qint64 y = random.nextInt(n);
        const int dx = random.nextInt(2) != 0 ? -1 : 1;
        const int dy = random.nextInt(2) == 0 ? 1 : 0;
        const int delta = static_cast<int>(random.nextInt(38)) - 18;
        for (int step = 0; step < steps; ++step) {
            x = ((x + dx) % n + n) % n;
            y = ((y + dy) % n + n) % n;
            add(x, y, delta);
        }
    }
    return tile;
}

QByteArray resizeToSquareLuma(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rgba.isNull() || rgba.width() <= 0 || rgba.height() <= 0)
        return proceduralGrainTileBytes(kGrainTileSide, static_cast<std::int64_t>(image.cacheKey() & 0x7FFFFFFF));
    const qint64 width = rgba.width();
    const qint64 height = rgba.height();
    QByteArray tile(kGrainTileSide * kGrainTileSide, '\0');
    auto* out = reinterpret_cast<uchar*>(tile.data());
    for (int i = 0; i < kGrainTileSide; ++i) {
        const qint64 y = std::clamp<qint64>(height * i / kGrainTileSide, 0, height - 1);
        const uchar* line = rgba.constScanLine(static_cast<int>(y));
        for (int j = 0; j < kGrainTileSide; ++j) {
            const qint64 x = std::clamp<qint64>(width * j / kGrainTileSide, 0, width - 1);
            const uchar* px = line + x * 4;
            const int luma = (54 * px[0] + 183 * px[1] + 19 * px[2]) >> 8;
            out[j + kGrainTileSide * i] = static_cast<uchar>(std::clamp(luma, 0, 255));
        }
    }
    return tile;
}

std::int64_t defaultGrainSeed(const StampBrush& brush) { return stableStringHash(brush.id) ^ 324508383; }

void setDesignAssetRoot(const QString& folder)
{
    QMutexLocker lock(&g_rootMutex);
    g_assetRoot = folder;
}

QString designAssetRoot()
{
    QMutexLocker lock(&g_rootMutex);
    if (!g_assetRoot.isEmpty())
        return g_assetRoot;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets");
}

QCoro::Task<void> installProceduralGrainTile(StampBrushPtr brush, std::optional<std::int64_t> seed)
{
    if (!brush || !brush->grainEnabled)
        co_return;
    const std::int64_t useSeed = seed.value_or(defaultGrainSeed(*brush));
    const QByteArray tile = co_await velplat::runOnWorker(&proceduralGrainTileBytes, kGrainTileSide, useSeed);
    setTile(*brush, tile, false);
}

QCoro::Task<void> attachAssetGrainTile(StampBrushPtr brush)
{
    if (!brush)
        co_return;
    const auto assetId = trimmedAssetId(*brush);
    if (!assetId) {
        co_await installProceduralGrainTile(brush);
        co_return;
    }
    const QString path = designAssetRoot() + QLatin1Char('/') + QLatin1String(kGrainFolder) + *assetId + QStringLiteral(".png");
    std::optional<QByteArray> tile;
    QString error;
    if (!isSafeFileName(*assetId)) {
        error = QStringLiteral("unsafe asset name");
    } else {
        try {
            tile = co_await velplat::runOnWorker(&assetTileFromFile, path);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (tile) {
        setTile(*brush, *tile, false);
        co_return;
    }
    qDebug().noquote() << "vel_design_core: grain asset" << path << "failed:" << error;
    const std::int64_t seed = stableStringHash(brush->id) ^ stableStringHash(*assetId);
    const QByteArray fallback = co_await velplat::runOnWorker(&proceduralGrainTileBytes, kGrainTileSide, seed);
    setTile(*brush, fallback, false);
}

QCoro::Task<void> ensureGrainResourcesForBrush(StampBrushPtr brush)
{
    if (!brush || brush->grainFromImage)
        co_return;
    const auto assetId = trimmedAssetId(*brush);
    if (!brush->grainEnabled && !assetId)
        co_return;
    if (assetId)
        co_await attachAssetGrainTile(brush);
    else
        co_await installProceduralGrainTile(brush);
}

QCoro::Task<void> refreshGrainResourcesForBrush(StampBrushPtr brush)
{
    if (!brush)
        co_return;
    if (brush->grainEnabled) {
        if (brush->grainFromImage)
            co_return;
        if (trimmedAssetId(*brush))
            co_await attachAssetGrainTile(brush);
        else
            co_await installProceduralGrainTile(brush);
        co_return;
    }
    brush->grainTileLuma.reset();
    brush->grainTileSize = 0;
    brush->grainFromImage = false;
}

QCoro::Task<void> attachGrainTileFromImage(StampBrushPtr brush, QImage image)
{
    if (!brush || !brush->grainEnabled)
        co_return;
    const QByteArray tile = co_await velplat::runOnWorker(&resizeToSquareLuma, image);
    setTile(*brush, tile, true);
}

double StampBrushGrain::grainOpacityMultiplier(const StampBrush& brush, QPointF point)
{
    if (!brush.grainEnabled)
        return 1;
    const double depth = brush.grainDepth;
    if (!(depth >= 0.0001))
        return 1;
    double n;
    const int m = brush.grainTileSize;
    if (brush.grainTileLuma && m >= 1 && brush.grainTileLuma->size() >= static_cast<qsizetype>(m) * m) {
        const double theta = brush.grainRotationRad;
        const double u = point.x() * std::cos(theta) - point.y() * std::sin(theta);
        const double v = point.x() * std::sin(theta) + point.y() * std::cos(theta);
        const double cell = clampReal(brush.grainScale, 0.12, 9) * 4.15;
        const std::int64_t tx = ((wrapCell(std::floor(u / cell)) % m) + m) % m;
        const std::int64_t ty = ((wrapCell(std::floor(v / cell)) % m) + m) % m;
        n = static_cast<uchar>(brush.grainTileLuma->at(static_cast<qsizetype>(tx + m * ty))) / 255.0;
    } else {
        n = stampBrushGrainHashNoise(point, stableStringHash(brush.id), brush.grainRotationRad, brush.grainScale);
    }
    const double c = clampReal(brush.grainBrightness + (n - 0.5) * 2 * brush.grainContrast, 0, 1);
    return clampReal(1 - depth + depth * (c * 0.72 + 0.28), 0.08, 1);
}

double stampBrushGrainHashNoise(QPointF point, std::int64_t seed, double rotation, double scale)
{
    return clampReal(0.52 * octave(point, seed, rotation, scale, 1.0) + 0.48 * octave(point, seed, rotation, scale, 2.31), 0, 1);
}

} // namespace veldc
