#pragma once
// The software canvas the design painter draws on: a QPainter over a target image with one
// stack for state saves and compositing layers, the way a 2D canvas API nests them.
//
// save() pushes the painter state; saveLayer() opens an offscreen compositing layer (see
// raster::LayerStack). restore() pops whichever of the two was pushed last, so drawing code
// can mix them freely as long as every push is popped. restoreToCount() unwinds to a depth,
// which is how failures close what they opened. UI thread or one worker; not shared.

#include "vel_design_core/src/raster/blend_mode.h"
#include "vel_design_core/src/raster/color_matrix.h"
#include "vel_design_core/src/raster/layer_stack.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <optional>
#include <vector>

namespace veldc::canvas {

// Sampling of images drawn into a rectangle.
enum class FilterQuality { none, low, medium, high };

class Canvas {
public:
    // `target` must be Format_ARGB32_Premultiplied (else raster::RasterError) and outlive
    // the canvas. Painting starts anti-aliased.
    explicit Canvas(QImage& target);
    // Closes every open save and layer.
    ~Canvas();

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The painter of the current layer; transform and clip carry into new layers.
    QPainter& painter();

    void save();
    void saveLayer(const std::optional<QRectF>& bounds, double opacity = 1.0,
                   raster::BlendMode mode = raster::BlendMode::SourceOver,
                   const std::optional<raster::ColorMatrix>& filter = std::nullopt);
    // Pops the last save or layer; a layer is composited onto the one below. Does nothing
    // when nothing is open.
    void restore();
    // Pops until `count` saves and layers are open.
    void restoreToCount(int count);
    // Saves and layers open.
    int saveCount() const;

    // Compositing layers opened since the canvas was made (a measure of cost for tests and
    // diagnostics).
    int layersOpened() const { return m_layersOpened; }
    // Compositing layers open now.
    int layerDepth() const;

    // Draws `source` of `image` into `destination` with the given sampling, opacity and
    // blend. Opacity below full and modes QPainter lacks go through a bounded layer.
    void drawImageRect(const QImage& image, const QRectF& source, const QRectF& destination, FilterQuality quality,
                       double opacity = 1.0, raster::BlendMode mode = raster::BlendMode::SourceOver);

    raster::LayerStack& layerStack() { return m_stack; }

private:
    enum class Entry { state, layer };

    raster::LayerStack m_stack;
    std::vector<Entry> m_entries;
    int m_layersOpened = 0;
};

// An image of `size` cleared to transparent, in the canvas's pixel format.
QImage newCanvasImage(const QSize& size);

} // namespace veldc::canvas
