#pragma once
// The serialisable form of a stamp brush (saved brush edits, project files, brush packs, the
// GPU engine bridge): every parameter of a StampBrush except its images and grain tile, plus
// five engine values. Values read from files are kept within sane ranges so a damaged or
// hostile file cannot make the painter loop or allocate without end.

#include "vel_design_core/src/record_json.h"
#include "vel_design_core/src/stamp_brush.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace veldc {

// The brush's own settings come from StampBrushSettings; the rest are the record's.
struct BrushEngineConfig : StampBrushSettings {
    int schemaVersion = 1;
    QString id = QStringLiteral("brush.unknown");
    QString displayName = QStringLiteral("Brush");
    int blendModeIndex = 0;
    double wetMix = 0;
    double smudge = 0;
    double hueJitter = 0;
    double saturationJitter = 0;
    double brightnessJitter = 0;

    bool operator==(const BrushEngineConfig&) const = default;

    // All 32 keys in a fixed order; "grainAssetId" is written as null when absent.
    Json toJson() const;
    // Throws RecordFormatError when "id" or "displayName" is neither a string nor null;
    // any other wrongly typed value takes its default.
    static BrushEngineConfig fromJson(const Json& object);

    static BrushEngineConfig fromStampBrush(const StampBrush& brush);
    StampBrush toStampBrush(const QImage& tipImage) const;
};

int blendModeToIndex(StampBlendMode mode);
StampBlendMode blendModeFromIndex(int index);

// The configurations of every registered brush, in registration order.
std::vector<BrushEngineConfig> brushEngineConfigsFromRegistry();
// Replaces the registered brushes named by `configs` (unknown ids are skipped); answers how
// many it replaced. Grain tiles of the replaced brushes are refreshed in the background.
int applyBrushEngineConfigsToRegistry(const std::vector<BrushEngineConfig>& configs);

} // namespace veldc
