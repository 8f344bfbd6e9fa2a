#include "vel_design_core/src/wet_mix.h"

#include "platform/async/run_on_worker.h"
#include "vel_design_core/src/record_json.h"

#include <QDebug>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veldc {

namespace {

QMutex g_painterMutex;
WetMixLayerSnapshot::LayerPainter g_layerPainter;

std::shared_ptr<const CanvasWetMixSampler> readBack(QImage image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rgba.isNull() || rgba.width() <= 0 || rgba.height() <= 0)
        throw WetMixSnapshotError("CanvasWetMixSampler: image.toByteData(rawRgba) failed");
    QByteArray bytes(static_cast<qsizetype>(rgba.width()) * rgba.height() * 4, Qt::Uninitialized);
    const qsizetype row = static_cast<qsizetype>(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(bytes.data() + row * y, rgba.constScanLine(y), static_cast<size_t>(row));
    return std::make_shared<const CanvasWetMixSampler>(rgba.width(), rgba.height(), std::move(bytes));
}

int channel(float component) { return static_cast<int>(std::clamp<qint64>(roundHalfAway(component * 255.0), 0, 255)); }

} // namespace

void WetStrokeFlowBuffer::record(QPointF point, const QColor& color)
{
    if (channel(color.alphaF()) <= 3)
        return;
    QColor opaque = color.toRgb();
    opaque.setAlpha(255);
    if (m_samples.size() > kCapacity - 1)
        m_samples.pop_front();
    m_samples.push_back({point, opaque});
}

std::optional<QColor> WetStrokeFlowBuffer::sampleNear(QPointF point) const
{
    if (m_samples.empty())
        return std::nullopt;
    double sums[4] = {0, 0, 0, 0};
    double total = 0;
    for (const Sample& s : m_samples) {
        const double dx = s.point.x() - point.x();
        const double dy = s.point.y() - point.y();
        const double d2 = dx * dx + dy * dy;
        if (!(d2 <= 1024))
            continue;
        const double w = clampReal(1 - d2 / 1024, 0, 1);
        sums[0] += w * channel(s.color.redF());
        sums[1] += w * channel(s.color.greenF());
        sums[2] += w * channel(s.color.blueF());
        sums[3] += w * channel(s.color.alphaF());
        total += w;
    }
    if (total < 0.000001)
        return std::nullopt;
    const auto mean = [total](double sum) { return static_cast<int>(std::clamp<qint64>(roundHalfAway(sum / total), 0, 255)); };
    return QColor(mean(sums[0]), mean(sums[1]), mean(sums[2]), mean(sums[3]));
}

CanvasWetMixSampler::CanvasWetMixSampler(int width, int height, QByteArray rgba)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_rgba(std::move(rgba))
{
    if (m_rgba.size() < static_cast<qsizetype>(m_width) * m_height * 4)
        m_rgba.resize(static_cast<qsizetype>(m_width) * m_height * 4, '\0');
}

QCoro::Task<std::shared_ptr<const CanvasWetMixSampler>> CanvasWetMixSampler::fromImage(QImage image)
{
    // The read-back of a full layer is a large copy: it runs on a worker.
    co_return co_await velplat::runOnWorker(&readBack, std::move(image));
}

QColor CanvasWetMixSampler::sampleStraight(QPointF point) const
{
    const auto index = [](double value, int size) {
        if (std::isnan(value))
            return 0;
        return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(size - 1)));
    };
    const int column = index(point.x(), m_width);
    const int row = index(point.y(), m_height);
    const auto* px = reinterpret_cast<const uchar*>(m_rgba.constData()) + (static_cast<qsizetype>(row) * m_width + column) * 4;
    return QColor(px[0], px[1], px[2], px[3]);
}

void WetMixLayerSnapshot::setLayerPainter(LayerPainter painter)
{
    QMutexLocker lock(&g_painterMutex);
    g_layerPainter = std::move(painter);
}

QSize WetMixLayerSnapshot::snapshotSize(QSizeF sheetSize, double ratio)
{
    const auto side = [ratio](double logical) {
        return static_cast<int>(std::clamp<qint64>(roundHalfAway(logical * ratio), 1, kMaxSide));
    };
    return QSize(side(sheetSize.width()), side(sheetSize.height()));
}

QCoro::Task<std::shared_ptr<const CanvasWetMixSampler>> WetMixLayerSnapshot::build(QSizeF sheetSize, DesignLayerPtr layer,
                                                                                  std::optional<QImage> bitmap,
                                                                                  double ratio, double unitsPerCm)
{
    if (!layer || (layer->strokes.empty() && layer->machineStrokes.empty() && !bitmap))
        co_return std::shared_ptr<const CanvasWetMixSampler>();
    const QSize size = snapshotSize(sheetSize, ratio);
    LayerPainter paintLayer;
    {
        QMutexLocker lock(&g_painterMutex);
        paintLayer = g_layerPainter;
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        if (bitmap && !bitmap->isNull())
            painter.drawImage(QPointF(0, 0), *bitmap);
        if (paintLayer) {
            painter.scale(ratio, ratio);
            paintLayer(painter, *layer, sheetSize, unitsPerCm);
        } else if (!layer->strokes.empty() || !layer->machineStrokes.empty()) {
            qWarning() << "[pennelli] wet mix snapshot without a layer painter: strokes left out";
        }
    }
    co_return co_await CanvasWetMixSampler::fromImage(std::move(canvas));
}

} // namespace veldc
