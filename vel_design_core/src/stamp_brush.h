#pragma once
// Stamp brushes: a white tip image whose alpha is the brush shape, stamped along a stroke,
// tinted, jittered and grained; and the one process-wide registry where every part of the
// editor looks a brush up by id. UI thread only.

#include "vel_design_core/src/stamp_brush_settings.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veldc {

// Index order is the stored blend mode index.
enum class StampBlendMode { srcOver, multiply, screen, overlay, plus, darken, lighten };

using GrainTile = std::shared_ptr<const QByteArray>;

class StampBrush : public StampBrushSettings {
public:
    QString id;
    QString name;
    QImage tipImage; // null for the vector pen; shared between copies, never changed in place
    StampBlendMode blendMode = StampBlendMode::srcOver;
    // The grain tile came from the user's image rather than from grainAssetId.
    bool grainFromImage = false;
    GrainTile grainTileLuma; // 256 x 256 grey bytes, shared between copies
    int grainTileSize = 0;

    struct Changes {
        std::optional<QString> id;
        std::optional<QString> name;
        std::optional<double> spacing;
        std::optional<double> scatter;
        std::optional<double> sizeJitter;
        std::optional<double> angleJitter;
        std::optional<double> flow;
        std::optional<double> hardness;
        std::optional<double> streamline;
        std::optional<int> correzioneModo;
        std::optional<bool> completaLinea;
        std::optional<bool> lisciaSpessore;
        std::optional<double> pressureToSize;
        std::optional<double> pressureToOpacity;
        std::optional<double> tiltToAngle;
        std::optional<bool> followDirection;
    };
    // Everything else (tip, tapers, blend mode, grain and its tile) carried over, the images
    // by reference.
    StampBrush copyWith(const Changes& changes) const;
};

using StampBrushPtr = std::shared_ptr<StampBrush>;

class BrushRegistry {
public:
    static BrushRegistry& instance();

    // Replaces an entry with the same id in place; a new id goes to the end.
    void registerBrush(StampBrushPtr brush);
    StampBrushPtr byId(const std::optional<QString>& id) const;
    std::vector<StampBrushPtr> all() const;
    void removeById(const QString& id);

private:
    BrushRegistry() = default;

    std::vector<StampBrushPtr> m_brushes;
    QHash<QString, std::size_t> m_index;
};

bool isPenRoundLinerTipBrushId(const QString& id);
bool isDiscreteNeedleTipBrushId(const std::optional<QString>& id);

} // namespace veldc
