#pragma once
// A free quadrilateral onto which one image is stretched: the image's corners pinned to the
// four corners, in the bitmap's own order. An immutable value; equal when all four corners
// are exactly equal. Any shape is allowed, self-crossing ones too.
//
// The image follows the quad bilinearly through an 8 × 8 triangle mesh (not a projective
// map); the bake renders that mesh into a new bitmap on a worker.

#include "vel_design_core/src/canvas/gestures/canvas_gesture_handler.h"
#include "vel_design_core/src/raster/textured_triangles.h"
#include "vel_design_core/src/record_json.h"

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

namespace veldc::canvas {

// Neither drawn as a warp nor baked when its bounds are narrower or lower than this.
inline constexpr double kWarpMinSide = 4;
// The longest side of a baked bitmap, in pixels.
inline constexpr double kWarpBakeMaxSide = 4096;

struct ImageWarpQuad {
    QPointF topLeft;
    QPointF topRight;
    QPointF bottomRight;
    QPointF bottomLeft;

    bool operator==(const ImageWarpQuad&) const = default;

    // The rectangle's corners, each turned by `rotation` radians about its centre.
    static ImageWarpQuad fromRect(const QRectF& rect, double rotation = 0);

    // The corner named by a corner handle moved to `point`; any other handle changes nothing.
    ImageWarpQuad withCornerMoved(HandleType handle, const QPointF& point) const;

    // The axis-aligned bounds of the four corners.
    QRectF bounds() const;
    // At least kWarpMinSide wide and high (a NaN size is not usable).
    bool isUsable() const;
    // Every corner within 0.5 (inclusive) of the matching corner of `rect`: an untouched quad.
    bool matchesRect(const QRectF& rect) const;

    // [x, y] of topLeft, topRight, bottomRight, bottomLeft.
    Json toJson() const;
    // "ImageWarpQuad(QPointF(x, y), ...)", for log lines.
    QString toString() const;
};

// The 9 × 9 vertex mesh that maps a bitmap of `bitmapSize` pixels into the quad: positions in
// canvas units, texture coordinates in bitmap pixels, 128 triangles row by row.
raster::TriangleMesh buildImageWarpVertices(const ImageWarpQuad& quad, const QSize& bitmapSize);

// A warp rendered into pixels: the new bitmap stands for the canvas rectangle `bounds`
// (stretched back to it when the longest side had to be cut to kWarpBakeMaxSide).
struct WarpBake {
    QRectF bounds;
    QImage image;
};

// The output pixel size for bounds of `size`, scaled down so the longest side is at most
// kWarpBakeMaxSide; an empty size when nothing can be baked. `scale` receives the factor.
QSize warpBakeSize(const QSizeF& size, double* scale = nullptr);

// Renders `mesh` (positions already in output pixels) with `bitmap` into a transparent image
// of `size`: edge texels extended, pixels outside the mesh transparent.
QImage renderMeshImage(const raster::TriangleMesh& mesh, const QImage& bitmap, const QSize& size);

// The bitmap warped through the quad, rendered on a worker; none when the quad is not usable
// or the bitmap is empty.
QCoro::Task<std::optional<WarpBake>> bakeImageWarpQuad(ImageWarpQuad quad, QImage bitmap);

} // namespace veldc::canvas
