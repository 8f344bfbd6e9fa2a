#pragma once
// Sculpting an image like a liquify tool: a dense deformation grid over the image whose
// points under a round brush move by one of five gestures on every pointer step.

#include "vel_design_core/src/canvas/griglia_deformazione.h"

#include <QPointF>
#include <QRectF>

namespace veldc::canvas {

enum class GestoModella {
    spingi,  // push along the drag
    gonfia,  // bloat away from the centre
    stringi, // pinch towards the centre
    gira,    // twist about the centre
    rimetti, // restore towards the untouched grid
};

// The 33 × 33 grid sculpting starts from.
GrigliaDeformazione grigliaPerModellare(const QRectF& rect);

// One sculpt step of the brush at `centro` with `raggio` and `forza` (0..1); `intatta` is the
// grid as sculpting began, `passo` the pointer's move since the last step. The grid given
// comes back unchanged when nothing moves.
GrigliaDeformazione modellaGriglia(const GrigliaDeformazione& griglia, const QPointF& centro,
                                   const GrigliaDeformazione& intatta, GestoModella gesto, const QPointF& passo,
                                   double forza, double raggio);

} // namespace veldc::canvas
