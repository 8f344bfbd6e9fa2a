#include "vel_design_core/src/canvas/canvas_blend.h"

namespace veldc::canvas {

raster::BlendMode fusioneDi(ImageBlendMode mode)
{
    using B = raster::BlendMode;
    switch (mode) {
    case ImageBlendMode::normal: return B::SourceOver;
    case ImageBlendMode::darken: return B::Darken;
    case ImageBlendMode::multiply: return B::Multiply;
    case ImageBlendMode::colorBurn: return B::ColorBurn;
    case ImageBlendMode::lighten: return B::Lighten;
    case ImageBlendMode::screen: return B::Screen;
    case ImageBlendMode::colorDodge: return B::ColorDodge;
    case ImageBlendMode::linearDodge: return B::Plus;
    case ImageBlendMode::overlay: return B::Overlay;
    case ImageBlendMode::softLight: return B::SoftLight;
    case ImageBlendMode::hardLight:
    case ImageBlendMode::vividLight:
    case ImageBlendMode::linearLight:
    case ImageBlendMode::pinLight: return B::HardLight;
    case ImageBlendMode::difference: return B::Difference;
    case ImageBlendMode::exclusion: return B::Exclusion;
    case ImageBlendMode::hue: return B::Hue;
    case ImageBlendMode::saturation: return B::Saturation;
    case ImageBlendMode::color: return B::Color;
    case ImageBlendMode::luminosity: return B::Luminosity;
    }
    return B::SourceOver;
}

} // namespace veldc::canvas
