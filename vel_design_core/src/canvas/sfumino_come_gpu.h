#pragma once
// Smudge strokes as the GPU engine reads them: the brush id and the pressure a smudge takes
// from a point.

#include "vel_design_core/src/drawing_models.h"

namespace veldc::canvas {

inline const QString kSfuminoBrushId = QStringLiteral("stamp.sfumino");

bool isSfuminoStroke(const DrawStroke& stroke);

// 0.85 for an input without pressure (below 0.01), else the pressure within 0.2..1.
double pressioneSfuminoDalPunto(double pressure);

} // namespace veldc::canvas
