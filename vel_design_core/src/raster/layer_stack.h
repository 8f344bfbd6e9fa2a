#pragma once
// A stack of offscreen compositing layers over a target image, painted through QPainter.
//
// saveLayer opens a transparent layer (bounded by a rectangle or as large as the layer below);
// everything painted until the matching restore goes into it; restore passes it through its
// colour filter, scales it by its opacity and composites it onto the layer below with its blend
// mode. Only the pixels inside the layer's bounds and the clip that was in force at saveLayer
// are affected, so destination-in or source leave the rest of the layer below alone.
//
// All pixels are Format_ARGB32_Premultiplied. The painter of a new layer starts with the
// transform, clip, pen, brush, font and render hints of the painter below, so drawing code
// does not notice whether it paints into a layer. UI thread or one worker; not shared between
// threads.
//
// Usage:
//   LayerStack stack(image);
//   stack.saveLayer(std::nullopt, 0.5, BlendMode::Multiply);
//   stack.painter().drawEllipse(...);
//   stack.restore();

#include "vel_design_core/src/raster/blend_mode.h"
#include "vel_design_core/src/raster/color_matrix.h"

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace veldc::raster {

struct TriangleMesh;

class LayerStack {
public:
    static constexpr qint64 kDefaultMemoryBudget = qint64(512) << 20;

    // `target` must be Format_ARGB32_Premultiplied (else RasterError) and outlive the stack.
    // `memoryBudget` bounds the bytes held by open layers together.
    explicit LayerStack(QImage& target, qint64 memoryBudget = kDefaultMemoryBudget);
    // Restores every open layer (compositing it) and ends painting on the target.
    ~LayerStack();

    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;

    // The painter of the top layer (the target's painter when no layer is open). Its own
    // save()/restore() handle transform and clip as usual; they must balance within a layer.
    QPainter& painter();

    // Opens a layer. `bounds` is in the painter's current coordinates (mapped through its
    // transform, then rounded outwards to whole pixels); without bounds the layer is as large
    // as the one below. `opacity` follows effectiveOpacity(). `filter` is applied to the whole
    // layer before its opacity. Throws RasterError when the layer would exceed the memory budget.
    void saveLayer(const std::optional<QRectF>& bounds, double opacity = 1.0,
                   BlendMode mode = BlendMode::SourceOver, const std::optional<ColorMatrix>& filter = std::nullopt);

    // Composites the top layer onto the one below. Without an open layer it does nothing.
    void restore();
    // Restores layers until `depth` are open.
    void restoreToDepth(int depth);

    // Open layers (0 when painting straight onto the target).
    int depth() const;
    // Bytes held by open layers.
    qint64 memoryInUse() const;
    qint64 memoryBudget() const;

    // The pixels of the top layer and where its top-left pixel lies on the target.
    QImage& currentImage();
    QPoint currentOrigin() const;

    // Draws textured triangles on the top layer through the painter's current transform and
    // clip, with the given opacity and blend mode (drawTexturedTriangles).
    void drawTriangles(const TriangleMesh& mesh, const QImage& texture, double opacity = 1.0,
                       BlendMode mode = BlendMode::SourceOver);

private:
    struct Layer;

    Layer& top();
    void composite(Layer& layer, Layer& below);

    QImage* m_target;
    qint64 m_budget;
    qint64 m_inUse = 0;
    std::vector<std::unique_ptr<Layer>> m_layers; // [0] paints on the target
};

} // namespace veldc::raster
