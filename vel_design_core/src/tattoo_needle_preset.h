#pragma once
// Needle groupings of the simulated tattoo machine. A preset names one grouping; its family,
// needle count, spread, dot size, labels, brush ids and the layout of its needles are derived
// from it by the pure functions below. Nothing is cached.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace veldc {

// Declaration order is significant (tuning table levels, pickers).
enum class TattooNeedlePreset {
    rl3, rl5, rl7, rl9, rl11, rl14, rs5, rs7, rs11, rs18, rm7, rm9, rm11, mg7, mg9, mg13, fm5, fm7,
    fm11, fm18, rs9, rs14, rm13, rm15, rm17, rm19, rm21, rm23, rm25, rm27, rm31, rm35, rm41, rm49,
    mg5, mg11, mg15, mg17, mg19, mg23, mg27, mg31, fl5, fl7, fl9, fl11, fl13, fl15
};
inline constexpr int kNeedlePresetCount = 48;

enum class NeedleFamily { rl, rs, rm, mg, fl };

enum class NeedleTipFootprint { roundLiner, roundShader, roundMagnum, flatMagnum, flatSingle };

// One needle of a bundle, all values relative (see the bundle builders).
struct NeedleTrackConfig {
    double across = 0;    // across the needle bar, in bar spreads
    double lag = 0;       // along the travel direction, in impact spacings
    double along = 0;     // along the bar's axis, in bar spreads
    double sizeScale = 1; // multiplier of the dot radius
    double flowScale = 1; // multiplier of the opacity

    bool operator==(const NeedleTrackConfig&) const = default;
};

const std::array<TattooNeedlePreset, kNeedlePresetCount>& allNeedlePresets();
QString needlePresetName(TattooNeedlePreset preset);
// Exact (case-sensitive) name; anything else gives none.
std::optional<TattooNeedlePreset> needlePresetFromName(const QString& name);

struct TattooNeedlePresetX {
    static NeedleFamily family(TattooNeedlePreset preset);
    static int needleCount(TattooNeedlePreset preset);
    static double barSpreadPx(TattooNeedlePreset preset);
    static double baseDotRadius(TattooNeedlePreset preset);
    static QString label(TattooNeedlePreset preset);        // "RL 7"
    static QString industryCode(TattooNeedlePreset preset); // "1207RL"
    static QString penBrushId(TattooNeedlePreset preset);   // "pen.tip.rl7"
    static QString machineBrushId(TattooNeedlePreset preset);
    static NeedleTipFootprint tipFootprint(TattooNeedlePreset preset);
    static bool usesRlEngineParity(TattooNeedlePreset preset);
    static bool isLegacy(TattooNeedlePreset preset);
    static bool isRoundLiner(TattooNeedlePreset preset);
    static std::vector<NeedleTrackConfig> trackConfigs(TattooNeedlePreset preset);
};

std::vector<NeedleTrackConfig> rlCircleBundle(int n);
std::vector<NeedleTrackConfig> rsShaderCircleBundle(int n);
std::vector<NeedleTrackConfig> rmCurvedBundle(int n);
std::vector<NeedleTrackConfig> fmFlatBundle(int n);
std::vector<NeedleTrackConfig> flSingleRowBundle(int n);

struct NeedleFamilyX {
    // "RL", "RS", "RM", "MG", "F".
    static QString code(NeedleFamily family);
    // The presets a picker offers, in order (the legacy "fm" presets are in no list).
    static const std::vector<TattooNeedlePreset>& presets(NeedleFamily family);
    static std::vector<int> availableCounts(NeedleFamily family);
    static int penSliderMaxCount(NeedleFamily family);
    static int penCountForSlider(NeedleFamily family, double position);
    static TattooNeedlePreset presetForCount(NeedleFamily family, int count);
};

// Width of one needle disc measured in needles (the sampler's reference dot width).
double dischettoInAghi(NeedleFamily family);

} // namespace veldc
