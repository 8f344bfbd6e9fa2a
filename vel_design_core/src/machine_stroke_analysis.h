#pragma once
// The grading of one stroke drawn with the simulated tattoo machine: steadiness of the pen
// pressure, smoothness of the turns, lateral steadiness and a weighted total, plus the small
// series the analysis sheet charts and the coaching tips shown under it. Pure functions, no
// state; UI thread.

#include "vel_design_core/src/drawing_models.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace veldc {

struct MachineStrokeAnalysis {
    // Whole numbers (rounded half away from zero) in 0..100.
    double pressureScore = 100;
    double fluidityScore = 100;
    double tremorScore = 100; // shown to users as stability
    double overallScore = 100;
    std::vector<double> pressures; // one per point, clamped to 0..1
    std::vector<double> turnSeries; // one per joint, 0..1
    std::vector<double> deviationSeries; // one per point, 0..1
    double lengthPx = 0;
    int pointCount = 0;
};

MachineStrokeAnalysis analyzeStroke(const DrawStroke& stroke);

// The analysis, with the overall score raised (capped at 94) when the stroke's mean pressure
// sits near the median of the earlier strokes and its pressure and fluidity are decent.
MachineStrokeAnalysis analyzeStrokeWithDebugBaseline(const DrawStroke& stroke,
                                                     const std::vector<MachineStrokeAnalysis>& baseline);
// The raise alone, on an analysis already made.
MachineStrokeAnalysis applyDebugBaseline(MachineStrokeAnalysis analysis,
                                         const std::vector<MachineStrokeAnalysis>& baseline);

// Mean of the pressures; 0.5 without any.
double meanPressure01(const MachineStrokeAnalysis& analysis);
bool pressureMeanInTeachingBand(const MachineStrokeAnalysis& analysis);

// Share of blown-out dots; 0 without dots.
double blowoutRatioFromDots(const std::vector<bool>& blowouts);
double blowoutRatioFromDots(const std::vector<MachineDot>& dots);

// Text keys of the tips, in display order; never empty, at most five.
QStringList machineCoachingTipKeys(const MachineStrokeAnalysis& analysis, double blowoutRatio);

} // namespace veldc
