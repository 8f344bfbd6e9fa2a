#include "vel_design_core/src/tattoo_needle_preset.h"

#include "vel_design_core/src/record_json.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldc {

namespace {


const char* const kNames[kNeedlePresetCount] = {
    "rl3",  "rl5",  "rl7",  "rl9",  "rl11", "rl14", "rs5",  "rs7",  "rs11", "rs18", "rm7",  "rm9",
    "rm11", "mg7",  "mg9",  "mg13", "fm5",  "fm7",  "fm11", "fm18", "rs9",  "rs14", "rm13", "rm15",
    "rm17", "rm19", "rm21", "rm23", "rm25", "rm27", "rm31", "rm35", "rm41", "rm49", "mg5",  "mg11",
    "mg15", "mg17", "mg19", "mg23", "mg27", "mg31", "fl5",  "fl7",  "fl9",  "fl11", "fl13", "fl15"};

// Measured values of the first twenty presets (those declared before rs9).
constexpr int kTabled = 20;
constexpr double kTabledSpread[kTabled] = {1.45, 1.8, 2.1, 2.5, 2.9, 3.4, 2.6, 3.1, 4.2, 5.6,
                                           6.0,  7.0, 8.0, 6.0, 7.0, 10.0, 5.0, 7.0, 11.0, 18.0};
constexpr double kTabledRadius[kTabled] = {0.82, 0.94, 1.06, 1.16, 1.22, 1.28, 0.94, 1.06, 1.22, 1.28,
                                           1.06, 1.16, 1.22, 1.06, 1.16, 1.28, 1.22, 1.32, 1.52, 1.58};

int indexOf(TattooNeedlePreset preset) { return static_cast<int>(preset); }

double rowPosition(int i, int k) { return k < 2 ? 0.0 : i * 2.0 / (k - 1) - 1.0; }

NeedleTrackConfig ringNeedle(double phi, double flow) { return {std::cos(phi), 0, std::sin(phi), 1, flow}; }

NeedleTrackConfig shaderRingNeedle(double phi) { return {std::cos(phi), 0, std::sin(phi), 0.92, 0.88}; }

std::vector<NeedleTrackConfig> defaultBundle() { return {NeedleTrackConfig{}}; }

// What a preset's name says: the family from its first two letters, the needle count from its
// first run of digits. Parsed once; the sampler asks for these at every pointer sample.
struct ParsedName {
    NeedleFamily family;
    int count;
    bool legacy;
};

ParsedName parseName(const QString& name)
{
    NeedleFamily family = NeedleFamily::mg;
    if (name.startsWith(QLatin1String("rl")))
        family = NeedleFamily::rl;
    else if (name.startsWith(QLatin1String("rs")))
        family = NeedleFamily::rs;
    else if (name.startsWith(QLatin1String("rm")))
        family = NeedleFamily::rm;
    else if (name.startsWith(QLatin1String("fl")))
        family = NeedleFamily::fl;
    int start = 0;
    while (start < name.size() && !name[start].isDigit())
        ++start;
    int end = start;
    while (end < name.size() && name[end].isDigit())
        ++end;
    const int count = end == start ? 7 : name.mid(start, end - start).toInt();
    return {family, count, name.startsWith(QLatin1String("fm"))};
}

const ParsedName& parsedName(TattooNeedlePreset preset)
{
    static const auto table = [] {
        std::array<ParsedName, kNeedlePresetCount> parsed{};
        for (int i = 0; i < kNeedlePresetCount; ++i)
            parsed[static_cast<std::size_t>(i)] = parseName(QString::fromLatin1(kNames[i]));
        return parsed;
    }();
    return table[static_cast<std::size_t>(indexOf(preset))];
}

} // namespace

const std::array<TattooNeedlePreset, kNeedlePresetCount>& allNeedlePresets()
{
    static const auto all = [] {
        std::array<TattooNeedlePreset, kNeedlePresetCount> list{};
        for (int i = 0; i < kNeedlePresetCount; ++i)
            list[static_cast<std::size_t>(i)] = static_cast<TattooNeedlePreset>(i);
        return list;
    }();
    return all;
}

QString needlePresetName(TattooNeedlePreset preset) { return QString::fromLatin1(kNames[indexOf(preset)]); }

std::optional<TattooNeedlePreset> needlePresetFromName(const QString& name)
{
    static const auto byName = [] {
        QHash<QString, TattooNeedlePreset> map;
        for (const auto preset : allNeedlePresets())
            map.insert(needlePresetName(preset), preset);
        return map;
    }();
    const auto it = byName.constFind(name);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}

NeedleFamily TattooNeedlePresetX::family(TattooNeedlePreset preset) { return parsedName(preset).family; }

int TattooNeedlePresetX::needleCount(TattooNeedlePreset preset) { return parsedName(preset).count; }

double TattooNeedlePresetX::barSpreadPx(TattooNeedlePreset preset)
{
    if (indexOf(preset) < kTabled)
        return kTabledSpread[indexOf(preset)];
    const double n = needleCount(preset);
    switch (family(preset)) {
    case NeedleFamily::rl: return 1.45 + (n - 3) * 0.18;
    case NeedleFamily::rs: return 2.6 + (n - 5) * 0.23076923076923078;
    case NeedleFamily::rm: return 6 + (n - 7) * 0.5;
    case NeedleFamily::mg: return 6 + (n - 7) * 0.65;
    case NeedleFamily::fl: return n;
    }
    return n;
}

double TattooNeedlePresetX::baseDotRadius(TattooNeedlePreset preset)
{
    if (indexOf(preset) < kTabled)
        return kTabledRadius[indexOf(preset)];
    const int n = needleCount(preset);
    if (family(preset) == NeedleFamily::fl)
        return std::clamp(1.22 + (n - 5) * 0.05, 1.22, 1.58);
    if (n <= 7)
        return 1.06;
    if (n <= 9)
        return 1.16;
    if (n <= 11)
        return 1.22;
    return 1.28;
}

QString TattooNeedlePresetX::label(TattooNeedlePreset preset)
{
    return NeedleFamilyX::code(family(preset)) + QLatin1Char(' ') + QString::number(needleCount(preset));
}

QString TattooNeedlePresetX::industryCode(TattooNeedlePreset preset)
{
    return QStringLiteral("12") + QStringLiteral("%1").arg(needleCount(preset), 2, 10, QLatin1Char('0'))
        + NeedleFamilyX::code(family(preset));
}

QString TattooNeedlePresetX::penBrushId(TattooNeedlePreset preset) { return QStringLiteral("pen.tip.") + needlePresetName(preset); }

QString TattooNeedlePresetX::machineBrushId(TattooNeedlePreset preset)
{
    return QStringLiteral("machine.tip.") + needlePresetName(preset);
}

NeedleTipFootprint TattooNeedlePresetX::tipFootprint(TattooNeedlePreset preset)
{
    switch (family(preset)) {
    case NeedleFamily::rl: return NeedleTipFootprint::roundLiner;
    case NeedleFamily::rs: return NeedleTipFootprint::roundShader;
    case NeedleFamily::rm: return NeedleTipFootprint::roundMagnum;
    case NeedleFamily::mg: return NeedleTipFootprint::flatMagnum;
    case NeedleFamily::fl: return NeedleTipFootprint::flatSingle;
    }
    return NeedleTipFootprint::roundLiner;
}

bool TattooNeedlePresetX::isLegacy(TattooNeedlePreset preset) { return parsedName(preset).legacy; }

bool TattooNeedlePresetX::usesRlEngineParity(TattooNeedlePreset preset)
{
    const NeedleFamily f = family(preset);
    return !isLegacy(preset) && (f == NeedleFamily::rs || f == NeedleFamily::rm || f == NeedleFamily::mg);
}

bool TattooNeedlePresetX::isRoundLiner(TattooNeedlePreset preset) { return family(preset) == NeedleFamily::rl; }

std::vector<NeedleTrackConfig> TattooNeedlePresetX::trackConfigs(TattooNeedlePreset preset)
{
    const int n = needleCount(preset);
    switch (family(preset)) {
    case NeedleFamily::rl: return rlCircleBundle(n);
    case NeedleFamily::rs: return rsShaderCircleBundle(n);
    case NeedleFamily::rm: return rmCurvedBundle(n);
    case NeedleFamily::mg: return fmFlatBundle(n);
    case NeedleFamily::fl: return flSingleRowBundle(n);
    }
    return defaultBundle();
}

std::vector<NeedleTrackConfig> rlCircleBundle(int n)
{
    if (n <= 1)
        return defaultBundle();
    std::vector<NeedleTrackConfig> out;
    out.reserve(static_cast<std::size_t>(n));
    if (n == 2) {
        out.push_back({-0.5, 0, 0, 1, 1});
        out.push_back({0.5, 0, 0, 1, 1});
    } else if (n == 3) {
        for (int i = 0; i < 3; ++i)
            out.push_back(ringNeedle(i * 2 * std::numbers::pi / 3 + std::numbers::pi / 6, 1));
    } else if (n == 14) {
        out.push_back(NeedleTrackConfig{});
        for (int j = 0; j < 6; ++j) {
            const double phi = j * 2 * std::numbers::pi / 6;
            out.push_back({0.5 * std::cos(phi), 0, 0.5 * std::sin(phi), 1, 0.98});
        }
        for (int j = 0; j < 7; ++j)
            out.push_back(ringNeedle(j * 2 * std::numbers::pi / 7 + std::numbers::pi / 14, 0.96));
    } else if (n % 2 == 1) {
        out.push_back(NeedleTrackConfig{});
        for (int j = 0; j < n - 1; ++j)
            out.push_back(ringNeedle(j * 2 * std::numbers::pi / (n - 1), 0.98));
    } else {
        for (int i = 0; i < n; ++i)
            out.push_back(ringNeedle(i * 2 * std::numbers::pi / n + std::numbers::pi / n, 0.98));
    }
    return out;
}

std::vector<NeedleTrackConfig> rsShaderCircleBundle(int n)
{
    if (n <= 1)
        return defaultBundle();
    std::vector<NeedleTrackConfig> out;
    out.reserve(static_cast<std::size_t>(n));
    if (n % 2 == 0) {
        for (int i = 0; i < n; ++i)
            out.push_back(shaderRingNeedle(i * 2 * std::numbers::pi / n + std::numbers::pi / n));
    } else {
        out.push_back({0, 0, 0, 1.06, 1.0});
        for (int j = 0; j < n - 1; ++j)
            out.push_back(shaderRingNeedle(j * 2 * std::numbers::pi / (n - 1) + std::numbers::pi / (2.0 * (n - 1))));
    }
    return out;
}

std::vector<NeedleTrackConfig> rmCurvedBundle(int n)
{
    if (n < 1)
        return defaultBundle();
    std::vector<NeedleTrackConfig> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = rowPosition(i, n);
        out.push_back({a, i % 2 == 1 ? 0.4 : 0.0, 0, 1 - 0.18 * std::abs(a), 1 - 0.16 * std::abs(a)});
    }
    return out;
}

std::vector<NeedleTrackConfig> fmFlatBundle(int n)
{
    if (n < 1)
        return defaultBundle();
    std::vector<NeedleTrackConfig> out;
    out.reserve(static_cast<std::size_t>(n));
    const int front = (n + 1) / 2;
    const int back = n / 2;
    for (int i = 0; i < front; ++i)
        out.push_back({rowPosition(i, front), 0, 0, 0.94, 0.92});
    for (int i = 0; i < back; ++i)
        out.push_back({rowPosition(i, back), 0.5, 0, 0.94, 0.9});
    return out;
}

std::vector<NeedleTrackConfig> flSingleRowBundle(int n)
{
    if (n < 1)
        return defaultBundle();
    std::vector<NeedleTrackConfig> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back({rowPosition(i, n), 0, 0, 0.94, 0.92});
    return out;
}

QString NeedleFamilyX::code(NeedleFamily family)
{
    switch (family) {
    case NeedleFamily::rl: return QStringLiteral("RL");
    case NeedleFamily::rs: return QStringLiteral("RS");
    case NeedleFamily::rm: return QStringLiteral("RM");
    case NeedleFamily::mg: return QStringLiteral("MG");
    case NeedleFamily::fl: return QStringLiteral("F");
    }
    return {};
}

const std::vector<TattooNeedlePreset>& NeedleFamilyX::presets(NeedleFamily family)
{
    using P = TattooNeedlePreset;
    static const std::vector<P> rl = {P::rl3, P::rl5, P::rl7, P::rl9, P::rl11, P::rl14};
    static const std::vector<P> rs = {P::rs5, P::rs7, P::rs9, P::rs11, P::rs14, P::rs18};
    static const std::vector<P> rm = {P::rm7,  P::rm9,  P::rm11, P::rm13, P::rm15, P::rm17, P::rm19, P::rm21,
                                      P::rm23, P::rm25, P::rm27, P::rm31, P::rm35, P::rm41, P::rm49};
    static const std::vector<P> mg = {P::mg5,  P::mg7,  P::mg9,  P::mg11, P::mg13, P::mg15,
                                      P::mg17, P::mg19, P::mg23, P::mg27, P::mg31};
    static const std::vector<P> fl = {P::fl5, P::fl7, P::fl9, P::fl11, P::fl13, P::fl15};
    switch (family) {
    case NeedleFamily::rl: return rl;
    case NeedleFamily::rs: return rs;
    case NeedleFamily::rm: return rm;
    case NeedleFamily::mg: return mg;
    case NeedleFamily::fl: return fl;
    }
    return rl;
}

std::vector<int> NeedleFamilyX::availableCounts(NeedleFamily family)
{
    std::vector<int> counts;
    for (const auto preset : presets(family))
        counts.push_back(TattooNeedlePresetX::needleCount(preset));
    return counts;
}

int NeedleFamilyX::penSliderMaxCount(NeedleFamily family)
{
    const int last = TattooNeedlePresetX::needleCount(presets(family).back());
    return last < 26 ? 25 : last;
}

int NeedleFamilyX::penCountForSlider(NeedleFamily family, double position)
{
    const int m = penSliderMaxCount(family);
    const double x = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    const qint64 count = roundHalfAway(x * (m - 3)) + 3;
    return static_cast<int>(std::clamp<qint64>(count, 3, m));
}

TattooNeedlePreset NeedleFamilyX::presetForCount(NeedleFamily family, int count)
{
    const auto& list = presets(family);
    for (const auto preset : list) {
        if (TattooNeedlePresetX::needleCount(preset) == count)
            return preset;
    }
    return list[list.size() / 2];
}

double dischettoInAghi(NeedleFamily family)
{
    switch (family) {
    case NeedleFamily::rl: return 0.65;
    case NeedleFamily::rs: return 0.575;
    case NeedleFamily::rm:
    case NeedleFamily::mg: return 0.7;
    case NeedleFamily::fl: return 0.75;
    }
    return 0.7;
}

} // namespace veldc
