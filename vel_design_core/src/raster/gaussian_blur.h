#pragma once
// Gaussian blur of premultiplied images, the blur of soft edges, halos and blur mask filters.
//
// Separable: a horizontal then a vertical pass over float scanlines. Small sigmas (below 3)
// convolve with the sampled Gaussian kernel (radius ceil(3 sigma), weights normalised to 1);
// larger ones use three box passes with running sums whose widths give the same variance, so
// the cost does not grow with sigma. The spread is symmetric in both directions.

class QImage;

namespace veldc::raster {

enum class BlurEdge {
    // Pixels outside the image are transparent: content near an edge fades and what spreads
    // past the edge is lost. Draw into an image grown by blurExtent() to keep all of it.
    Transparent,
    // The edge pixels extend outwards: a flat image stays flat up to its edges.
    Clamp,
};

// How far, in pixels, a blur of `sigma` spreads a pixel (0 for sigma 0).
int blurExtent(double sigma);

// A blurred copy of `source` in Format_ARGB32_Premultiplied, the same size. A sigma of 0,
// below 0 or NaN gives an unblurred copy.
QImage gaussianBlur(const QImage& source, double sigma, BlurEdge edge = BlurEdge::Transparent);

} // namespace veldc::raster
