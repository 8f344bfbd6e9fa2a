#pragma once
// Blend modes of the software canvas and the kernel that composites one row of pixels.
//
// Pixels are premultiplied ARGB32 (QImage::Format_ARGB32_Premultiplied). The separable and
// non-separable modes follow the W3C "Compositing and Blending Level 1" definitions, composited
// source-over with the blend result:
//   co = cs * (1 - ab) + cb * (1 - as) + as * ab * B(Cb, Cs),   ao = as + ab * (1 - as)
// where cs, cb are premultiplied and Cs, Cb the straight colours. The Porter-Duff modes and plus
// use their usual premultiplied definitions.

#include <QRgb>

namespace veldc::raster {

enum class BlendMode {
    // Porter-Duff operators.
    Clear,
    Source,
    SourceOver,
    DestinationOver,
    SourceAtop,
    DestinationIn,
    DestinationOut,
    Plus,
    // Separable blend modes.
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
    // Non-separable blend modes.
    Hue,
    Saturation,
    Color,
    Luminosity,
};

inline constexpr int kBlendModeCount = static_cast<int>(BlendMode::Luminosity) + 1;

// A short lower-case name ("source-over", "color-dodge"), for logs and test names.
const char* blendModeName(BlendMode mode);

// The opacity a compositing layer is really drawn with: 0.9999 or more counts as full;
// anything lower is clamped to 0..254/255, so a layer below full opacity never paints a fully
// opaque pixel over transparency (rounding would otherwise turn 0.999 into 255).
float effectiveOpacity(double opacity);

// Composites `count` source pixels onto `dst` in place with `mode`. The source is scaled by
// `opacity` (already passed through effectiveOpacity by callers that want that rule).
// `coverage`, when not null, holds one 0..255 value per pixel that blends between the old
// destination (0) and the composited result (255), the way a clip's edge does.
void compositeRow(BlendMode mode, const QRgb* src, QRgb* dst, int count, float opacity,
                  const unsigned char* coverage = nullptr);

} // namespace veldc::raster
