#pragma once
// The recolour record of a bucket fill: the seed colour the user tapped and the colour of the
// lines that bound the region, coded into the fill's leading pressures, and the recolouring
// that turns the seed colour into the fill colour while anti-aliased line edges keep their
// blend. The GPU engine and the software painter use the same record and matrix.

#include "vel_design_core/src/raster/color_matrix.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <optional>
#include <vector>

namespace veldc::canvas {

struct Ricolora {
    std::array<int, 3> seme{};  // seed red, green, blue (0..255)
    std::array<int, 3> linea{}; // line red, green, blue (0..255)

    bool operator==(const Ricolora&) const = default;
};

// The record in the leading pressures at or below −1.5; none when fewer than three codes
// lead or a code is out of range.
std::optional<Ricolora> ricoloraDaPressioni(const std::vector<double>& pressures);

// The three code pressures: −2 − (256 × high byte + low byte) for the byte pairs
// (seed red, seed green), (seed blue, line red), (line green, line blue).
std::array<double, 3> pressioniRicolora(const Ricolora& record);

// The colour matrix that moves the seed colour onto `color` (fractions r, g, b, a) and keeps
// the line colour.
raster::ColorMatrix matriceRicolora(const Ricolora& record, const std::array<double, 4>& color);

// Draws `source` recoloured inside `path` (anti-aliased clip), replacing what is there.
void ricoloraSuTela(QPainter& painter, const QImage& source, const QPainterPath& path, const Ricolora& record,
                    const std::array<double, 4>& color);

} // namespace veldc::canvas
