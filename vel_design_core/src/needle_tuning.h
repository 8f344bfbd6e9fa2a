#pragma once
// Live tuning of needle strokes (the machine sampler reads it at every sample) and the tuning
// table "vl_design_aghi_taratura" that overrides it per family and per preset. Validation
// messages are Italian and shown to the user as they are.

#include "vel_design_core/src/record_json.h"
#include "vel_design_core/src/tattoo_needle_preset.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace veldc {

struct NeedleStrokeLiveTuning {
    double hzScale = 1;
    double spacingScale = 1;
    double spacingMinPx = 0.12;
    double spacingMaxPxPen = 24;
    double spacingMaxPxSim = 38;
    double jitterScale = 1;
    double radiusScale = 1;
    double opacityScale = 1;
    double spreadScale = 1;
    double stampWidthScale = 1;
    double speedFadeStrength = 1;
    double slowBoostStrength = 1;
    double pressureRadiusBlend = 1;
    bool jitterEnabled = true;
    bool speedFadeEnabled = true;
    bool slowBoostEnabled = true;
    double inkSatDecayScale = 1;
    double pressureOpacityBlend = 0;
    double stampAngleJitter = 0;
    double edgeAccumFade = 0.5;
    double skinBleed = 0;

    bool operator==(const NeedleStrokeLiveTuning&) const = default;

    // Absent keys take the defaults; a value of the wrong type also does.
    static NeedleStrokeLiveTuning fromJson(const Json& map);
    // The 21 keys in their fixed order.
    Json toJson() const;
};

class NeedleTuningTable {
public:
    using Value = std::variant<double, bool>;
    using Level = std::map<std::string, Value>;

    // The first problem of a decoded document, or none when it is valid.
    static std::optional<QString> problem(const Json& document);
    static std::optional<NeedleTuningTable> fromJson(const Json& document);

    const QString& name() const { return m_name; }
    const std::map<std::string, Level>& simulazione() const { return m_simulazione; }

    // The machine section has "base", the preset's family level or the preset's own level.
    bool touches(TattooNeedlePreset preset) const;
    // `base` overridden by "base", then the family level, then the preset level.
    std::optional<NeedleStrokeLiveTuning> resolve(const NeedleStrokeLiveTuning& base, TattooNeedlePreset preset) const;

    // The level key of a family in the table: "rl", "rs", "rm", "mg", "f".
    static QString familyLevelKey(NeedleFamily family);

private:
    QString m_name;
    std::map<std::string, Level> m_simulazione;
};

} // namespace veldc
