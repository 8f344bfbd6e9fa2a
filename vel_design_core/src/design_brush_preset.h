#pragma once
// The editor's classic brush choices and the pen settings each hands to the editor.

#include <QString>

#include <functional>

namespace veldc {

enum class DesignBrushPreset {
    classicPen, airbrush, technicalLine, pressureWidth, inker, dryInk, pencil6B, wetBrush, charcoal,
    watercolor, lavaggio, pennarello, pennarelloPelle, pennino, puntini, frusta, schizzi, graffio, sumi,
    motivo, secchiello, sfumino
};

// Stabilisation, minimum point distance (px), speed opacity, width, pressure width.
using PenStateSetter = std::function<void(double stabilization, double minDistancePx, bool speedOpacity,
                                          double width, bool pressureWidth)>;
using WetMixSetter = std::function<void(double share)>;

// Calls `setPen` once, then `setWetMix` once, with the preset's values.
void applyBrushPresetToPenState(const PenStateSetter& setPen, const WetMixSetter& setWetMix, DesignBrushPreset preset);

// The brush the editor selects with the preset.
QString designBrushPresetBrushId(DesignBrushPreset preset);

} // namespace veldc
