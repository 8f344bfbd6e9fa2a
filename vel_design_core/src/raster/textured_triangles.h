#pragma once
// Indexed triangles filled from a texture: warp quads and deformation grids of images.
//
// Each triangle maps its three texture coordinates affinely onto its three positions. The
// texture is sampled bilinearly between texel centres, its edge texels extended (clamp).
// Triangles have no anti-aliased edges; a pixel belongs to a triangle when its centre lies
// inside, and a pixel centre on an edge shared by two triangles goes to exactly one of them,
// so a mesh shows no seams and no doubled pixels along its inner edges.

#include "vel_design_core/src/raster/blend_mode.h"

#include <QPointF>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <vector>

class QImage;

namespace veldc::raster {

struct TriangleMesh {
    // Vertex positions, mapped by the draw's transform to target pixels.
    std::vector<QPointF> positions;
    // Texture coordinates in texel units of the texture (0..width, 0..height), one per position.
    std::vector<QPointF> texCoords;
    // Three indices per triangle; a trailing incomplete triple is ignored.
    std::vector<std::uint32_t> indices;
};

struct TriangleDrawOptions {
    // From mesh positions to pixels of the target image.
    QTransform transform;
    // Only pixels inside this rectangle of the target change; the whole target when null.
    QRect clip;
    // Scales the sampled texture (the paint's alpha).
    double opacity = 1.0;
    // How the sampled pixels are composited onto the target.
    BlendMode mode = BlendMode::SourceOver;
};

// Draws the mesh onto `target` (Format_ARGB32_Premultiplied). Throws RasterError for another
// target format, positions and texture coordinates of different counts, or an index out of
// range. An empty texture draws nothing.
void drawTexturedTriangles(QImage& target, const TriangleMesh& mesh, const QImage& texture,
                           const TriangleDrawOptions& options = {});

} // namespace veldc::raster
