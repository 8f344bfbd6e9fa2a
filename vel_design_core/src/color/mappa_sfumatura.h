#pragma once
// The gradient map: every pixel's grey replaced by the colour of a gradient at that grey.
// Pure functions on straight RGBA bytes (4 a pixel: red, green, blue, alpha); the input is
// never changed.

#include <QByteArray>

#include <vector>

namespace veldc::colore {

// The colour (32-bit ARGB) at t (clamped to 0..1) of evenly spaced stops, each channel
// interpolated and rounded; the first stop at 0, the last at 1. Throws std::invalid_argument
// for fewer than two stops.
quint32 coloreNellaScala(const std::vector<quint32>& stops, double t);

// Each non-transparent pixel takes the colour of the stops at its luma and its alpha scaled by
// that colour's alpha; transparent pixels stay 0, 0, 0, 0. Throws std::invalid_argument for
// fewer than two stops or a byte count that is not a whole number of pixels.
QByteArray coloriAlPostoDeiGrigi(const QByteArray& rgba, const std::vector<quint32>& stops);

} // namespace veldc::colore
