#pragma once
// The drawing of image elements: plainly (stretched into the element's rectangle, turned
// about its centre and mirrored), through a warp quad or through a deformation grid while the
// editor previews a warp of that image. The two warped ways ignore the element's rectangle
// and rotation: the quad and the grid are already in canvas units.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/canvas/canvas_element_drawers.h"
#include "vel_design_core/src/canvas/griglia_deformazione.h"
#include "vel_design_core/src/canvas/image_warp_quad.h"

namespace veldc::canvas {

class DesignCanvasPainter;

// The paint an image is drawn with: white at `alpha`, highest sampling, the mapped blend.
struct ImagePaint {
    double alpha = 1;
    raster::BlendMode mode = raster::BlendMode::SourceOver;
};

struct CanvasRenderImages {
    // One image element in canvas (sheet) coordinates, with the painter's preview, warp and
    // sheet-clip inputs.
    static void drawImage(const DesignCanvasPainter& painter, Canvas& canvas, const ImageElement& image,
                          const ImageDrawOptions& options);

    // The paint for an element drawn with `options`.
    static ImagePaint paintFor(const ImageElement& image, const ImageDrawOptions& options);

    static void drawWarpedImage(Canvas& canvas, const ImageElement& image, const ImageWarpQuad& quad,
                                const ImagePaint& paint, const QImage& bitmap);
    static void drawImmagineSullaGriglia(Canvas& canvas, const ImageElement& image, const GrigliaDeformazione& griglia,
                                         const ImagePaint& paint, const QImage& bitmap);
    // The quad with its corners swapped for the element's flips: the outline stays, the
    // bitmap is mirrored inside it.
    static ImageWarpQuad warpQuadWithFlips(const ImageWarpQuad& quad, const ImageElement& image);
};

// `base` with the image drawing and the deformation-grid chrome set.
CanvasElementDrawers withImageDrawers(CanvasElementDrawers base = {});

} // namespace veldc::canvas
