#pragma once
// Fixed colours that every palette shares, whatever the theme.

#include <QRgb>

namespace vl::tinte {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kTransparent = 0x00000000;
// The success greens of the dark and the light look.
inline constexpr QRgb kVerdeScuro = 0xFF30D158;
inline constexpr QRgb kVerdeChiaro = 0xFF34C759;

} // namespace vl::tinte
