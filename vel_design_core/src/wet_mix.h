#pragma once
// Wet mixing: the colours the current wet stroke just laid down, and an RGBA snapshot of the
// layer under the stroke, from which the painter picks the colour a wet brush drags along.

#include "vel_design_core/src/drawing_models.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace veldc {

class WetStrokeFlowBuffer {
public:
    static constexpr std::size_t kCapacity = 128;

    struct Sample {
        QPointF point;
        QColor color; // opaque
    };

    // Colours at most 3/255 opaque are ignored; the newest 128 samples are kept.
    void record(QPointF point, const QColor& color);
    // Distance-weighted mean of the samples within 32 px; none when there is none.
    std::optional<QColor> sampleNear(QPointF point) const;
    void clear() { m_samples.clear(); }

    std::size_t size() const { return m_samples.size(); }
    const std::deque<Sample>& samples() const { return m_samples; }

private:
    std::deque<Sample> m_samples;
};

class WetMixSnapshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An immutable premultiplied RGBA8888 snapshot.
class CanvasWetMixSampler {
public:
    CanvasWetMixSampler(int width, int height, QByteArray rgba);

    // Throws WetMixSnapshotError when the image's bytes cannot be read.
    static QCoro::Task<std::shared_ptr<const CanvasWetMixSampler>> fromImage(QImage image);

    // The pixel under the point, clamped to the edges; channels / 255, alpha not undone.
    QColor sampleStraight(QPointF point) const;

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    QByteArray m_rgba;
};

struct WetMixLayerSnapshot {
    static constexpr int kMaxSide = 8192;

    // Paints one layer over the sheet size (the CPU canvas painter installs this: transparent
    // background, only this layer, real stamps).
    using LayerPainter = std::function<void(QPainter& painter, const DesignLayer& layer, QSizeF sheetSize,
                                            double unitsPerCm)>;
    static void setLayerPainter(LayerPainter painter);

    // The snapshot's pixel size for a sheet at `ratio`.
    static QSize snapshotSize(QSizeF sheetSize, double ratio);

    // None for a layer without strokes and without a bitmap.
    static QCoro::Task<std::shared_ptr<const CanvasWetMixSampler>> build(QSizeF sheetSize, DesignLayerPtr layer,
                                                                        std::optional<QImage> bitmap, double ratio,
                                                                        double unitsPerCm);
};

} // namespace veldc
