#include "vel_design_core/src/layer_raster_bake.h"

#include "platform/async/run_on_worker.h"
#include "vel_design_core/src/record_json.h"

#include <QHash>

#include <array>
#include <cmath>
#include <numeric>

namespace veldc {

namespace {

constexpr std::array<const char*, 6> kStampPrefixes = {"pen.tip.", "machine.", "imported.", "needle.", "tattoo.",
                                                       "blowout."};
constexpr qint64 kSampleTarget = 1'048'576;
constexpr quint32 kFingerprintModulus = 1u << 29;

struct Fingerprint {
    quint64 h = 17;
    void step(std::size_t valueHash) { h = (h * 31 + valueHash) % kFingerprintModulus; }
    void step(double value) { step(static_cast<std::size_t>(qHash(value))); }
    void step(const QString& value) { step(static_cast<std::size_t>(qHash(value))); }
    void step(int value) { step(static_cast<std::size_t>(static_cast<quint32>(value))); }
};

} // namespace

double LayerRasterBakeMetrics::bakeScale(double devicePixelRatio, double exportPixelScale)
{
    const double r = clampReal(devicePixelRatio, 1, 4);
    const double e = clampReal(exportPixelScale, 1, 3);
    const double floor = r >= 2 ? 2.0 : 1.75;
    return clampReal(r * (1 + 0.28 * (e - 1)), floor, 3.25);
}

QSize LayerRasterBakeMetrics::pixelSizeForLogical(const QSizeF& logical, double scale)
{
    if (!(logical.width() >= 1) || !(logical.height() >= 1))
        return QSize(0, 0);
    double w = static_cast<double>(roundHalfAway(logical.width() * scale));
    double h = static_cast<double>(roundHalfAway(logical.height() * scale));
    const double larger = std::max(w, h);
    if (larger > kMaxSide) {
        w = clampReal(static_cast<double>(roundHalfAway(w * kMaxSide / larger)), 1, kMaxSide);
        h = clampReal(static_cast<double>(roundHalfAway(h * kMaxSide / larger)), 1, kMaxSide);
    }
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

bool LayerRasterBakeMetrics::bakeSideWithinCap(const QSizeF& logical, double scale)
{
    const double w = logical.width() * scale;
    const double h = logical.height() * scale;
    if (!(w >= 1) || !(h >= 1))
        return false;
    return std::max(w, h) <= kMaxSide;
}

bool LayerRasterBakeMetrics::bakeAreaWithinCap(const QSizeF& logical, double scale)
{
    const double w = logical.width() * scale;
    const double h = logical.height() * scale;
    return w >= 1 && h >= 1 && w * h <= static_cast<double>(kMaxArea);
}

bool LayerRasterBakeMetrics::bakeWithinCap(const QSizeF& logical, double scale)
{
    return bakeAreaWithinCap(logical, scale) && bakeSideWithinCap(logical, scale);
}

bool isStampBrushId(const std::optional<QString>& brushId)
{
    if (!brushId)
        return false;
    for (const char* prefix : kStampPrefixes) {
        if (brushId->startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool LayerRasterBakeGuard::layerHasStampInk(const DesignLayer& layer)
{
    for (const DrawStrokePtr& stroke : layer.strokes) {
        if (isStampBrushId(stroke->brushId))
            return true;
    }
    return !layer.machineStrokes.empty();
}

qint64 LayerRasterBakeGuard::strideForPixels(qint64 pixelCount, qint64 width, qint64 height)
{
    if (pixelCount <= kSampleTarget)
        return 1;
    qint64 c = std::min(height, pixelCount / kSampleTarget);
    if (c <= 0)
        return 1;
    // A step coprime with the width lands successive samples in different columns.
    while (c > 1 && std::gcd(c, width) != 1)
        --c;
    return std::max<qint64>(c, 1);
}

bool LayerRasterBakeGuard::imageHasVisibleInk(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    const QImage rgba = image.format() == QImage::Format_RGBA8888_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rgba.isNull())
        return false;
    const qint64 width = rgba.width();
    const qint64 count = width * rgba.height();
    const qint64 step = strideForPixels(count, width, rgba.height());
    for (qint64 index = 0; index < count; index += step) {
        const uchar* row = rgba.constScanLine(static_cast<int>(index / width));
        if (row[(index % width) * 4 + 3] > 9)
            return true;
    }
    return false;
}

QCoro::Task<bool> LayerRasterBakeGuard::shouldCommitBake(QImage baked, const DesignLayer& layer)
{
    // Decided before the first wait, so the layer need not outlive the call.
    if (!layerHasStampInk(layer))
        co_return true;
    co_return co_await velplat::runOnWorker(&LayerRasterBakeGuard::imageHasVisibleInk, std::move(baked));
}

std::vector<StrokePoint> MachineStrokeCompact::decimatePoints(const std::vector<StrokePoint>& points,
                                                              std::size_t count)
{
    const std::size_t n = points.size();
    if (count >= n)
        return points;
    if (count < 2)
        return {points.front(), points.back()};
    std::vector<StrokePoint> out;
    out.reserve(count);
    out.push_back(points.front());
    const double step = static_cast<double>(n - 1) / static_cast<double>(count - 1);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const qint64 index = std::clamp<qint64>(roundHalfAway(step * static_cast<double>(i)), 0,
                                                static_cast<qint64>(n - 1));
        out.push_back(points[static_cast<std::size_t>(index)]);
    }
    out.push_back(points.back());
    return out;
}

DrawStrokePtr MachineStrokeCompact::compactStroke(const DrawStrokePtr& stroke, std::size_t maxPoints)
{
    if (stroke->points.size() <= maxPoints)
        return stroke;
    DrawStroke::Changes changes;
    changes.points = decimatePoints(stroke->points, maxPoints);
    return std::make_shared<DrawStroke>(stroke->copyWith(std::move(changes)));
}

std::vector<DrawStrokePtr> MachineStrokeCompact::strokesForBake(const std::vector<DrawStrokePtr>& strokes)
{
    std::vector<DrawStrokePtr> out;
    out.reserve(strokes.size());
    for (const DrawStrokePtr& stroke : strokes) {
        const bool machine = stroke->brushId && stroke->brushId->startsWith(QLatin1String("machine."));
        out.push_back(machine ? compactStroke(stroke, kBakePoints) : stroke);
    }
    return out;
}

int bakedTextsFingerprint(const std::vector<TextElementPtr>& texts, int count)
{
    const int k = std::clamp(count, 0, static_cast<int>(texts.size()));
    Fingerprint f;
    f.step(k);
    for (int i = 0; i < k; ++i) {
        const TextElement& t = *texts[static_cast<std::size_t>(i)];
        f.step(t.text);
        f.step(t.position.x());
        f.step(t.position.y());
        f.step(t.fontSize);
        f.step(t.fontFamily);
        f.step(t.letterSpacing);
        f.step(static_cast<int>(t.textAlign));
        if (t.wrapWidth)
            f.step(*t.wrapWidth);
        else
            f.step(static_cast<std::size_t>(0x5bd1e995u)); // absent has a hash of its own
        f.step(static_cast<int>(t.mode));
        f.step(t.circularRadius);
        f.step(t.rotation);
        f.step(static_cast<int>(t.color.rgba()));
        f.step(t.lineHeight);
        f.step(t.outlineWidth);
        f.step(static_cast<int>(t.outlineColor.rgba()));
        f.step(static_cast<int>(t.linePoints.size()));
        for (const QPointF& p : t.linePoints) {
            f.step(p.x());
            f.step(p.y());
        }
    }
    return static_cast<int>(f.h);
}

} // namespace veldc
