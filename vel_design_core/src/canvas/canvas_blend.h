#pragma once
// How the design's blend modes map onto the canvas's, for layers, groups and images alike,
// and the one rule of when an opacity counts as full.

#include "vel_design_core/src/design_enums.h"
#include "vel_design_core/src/raster/blend_mode.h"

namespace veldc::canvas {

// 0.9999 or more counts as full opacity.
inline constexpr double kFullOpacity = 0.9999;

// NaN is not full: it takes the careful (compositing) path.
inline bool isFullOpacity(double opacity)
{
    return opacity >= kFullOpacity;
}

// The four light modes without a canvas equivalent (vivid, linear, pin) fall back to hard
// light; linear dodge is additive.
raster::BlendMode fusioneDi(ImageBlendMode mode);

} // namespace veldc::canvas
