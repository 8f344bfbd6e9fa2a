#include "vel_design_core/src/design_brush_preset.h"

namespace veldc {

namespace {

struct PresetRow {
    double stabilization;
    double minDistancePx;
    bool speedOpacity;
    double width;
    bool pressureWidth;
    const char* brushId;
};

// In enumeration order.
const PresetRow kRows[] = {
    {0.32, 1.6, true, 2.5, false, "vector.classic"},       {0.55, 0.55, true, 3.2, false, "stamp.airbrush"},
    {0.72, 1.2, false, 1.8, false, "vector.classic"},      {0.25, 1.0, true, 3.0, true, "vector.classic"},
    {0.4, 1.0, false, 3.0, true, "stamp.inker"},           {0.3, 0.7, true, 4.0, true, "stamp.dryink"},
    {0.28, 0.7, true, 3.6, true, "stamp.pencil6b"},        {0.35, 0.9, true, 6.0, true, "stamp.wetbrush"},
    {0.26, 0.62, true, 5.4, true, "stamp.charcoal"},       {0.34, 0.85, true, 7.2, true, "stamp.watercolor"},
    {0.3, 0.8, false, 18.0, false, "stamp.lavaggio"},      {0.35, 0.8, false, 9.0, false, "stamp.pennarello"},
    {0.4, 1.0, false, 2.2, false, "stamp.pennarello_pelle"}, {0.3, 0.6, false, 6.0, false, "stamp.pennino"},
    {0.3, 1.0, false, 7.0, false, "stamp.puntini"},        {0.3, 1.0, false, 7.0, false, "stamp.frusta"},
    {0.2, 1.5, false, 14.0, false, "stamp.schizzi"},       {0.2, 0.8, false, 5.0, false, "stamp.graffio"},
    {0.3, 0.8, false, 12.0, false, "stamp.sumi"},          {0.3, 1.0, false, 10.0, false, "stamp.motivo"},
    {0.0, 0.0, false, 1.0, false, "stamp.secchiello"},     {0.3, 1.0, false, 16.0, false, "stamp.sfumino"},
};

const PresetRow& rowOf(DesignBrushPreset preset) { return kRows[static_cast<int>(preset)]; }

} // namespace

void applyBrushPresetToPenState(const PenStateSetter& setPen, const WetMixSetter& setWetMix, DesignBrushPreset preset)
{
    const PresetRow& row = rowOf(preset);
    if (setPen)
        setPen(row.stabilization, row.minDistancePx, row.speedOpacity, row.width, row.pressureWidth);
    const double wet = preset == DesignBrushPreset::charcoal ? 0.2 : preset == DesignBrushPreset::watercolor ? 0.4 : 0.0;
    if (setWetMix)
        setWetMix(wet);
}

QString designBrushPresetBrushId(DesignBrushPreset preset) { return QString::fromLatin1(rowOf(preset).brushId); }

} // namespace veldc
