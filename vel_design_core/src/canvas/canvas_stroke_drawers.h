#pragma once
// Plugs the stroke drawing into the painter's element drawers: every stroke kind, machine
// strokes, erasers and their cursor, the engine's stroke order and the queued drawing of
// recolouring fills and smudges. Images, texts and the other elements keep whatever drawers
// the set already has.

#include "vel_design_core/src/canvas/canvas_element_drawers.h"

namespace veldc::canvas {

// `base` with the stroke drawers set.
CanvasElementDrawers withStrokeDrawers(CanvasElementDrawers base = {});

} // namespace veldc::canvas
