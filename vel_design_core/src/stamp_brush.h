#pragma once
// Stamp brushes: a white tip image whose alpha is the brush shape, stamped along a stroke,
// tinted, jittered and grained; and the one process-wide registry where every part of the
// editor looks a brush up by id. UI thread only.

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

class StampBrush {
public:
    QString id;
    QString name;
    QImage tipImage; // null for the vector pen; shared between copies, never changed in place
    double spacing = 0.12;
    double scatter = 0;
    double sizeJitter = 0;
    double angleJitter = 0;
    double flow = 1;
    double hardness = 0.8;
    double streamline = 0.35;
    int correzioneModo = 0;
    bool completaLinea = true;
    bool lisciaSpessore = false;
    double taperIn = 0;
    double taperOut = 0;
    double pressureToSize = 1;
    double pressureToOpacity = 0;
    double tiltToAngle = 0;
    bool followDirection = true;
    StampBlendMode blendMode = StampBlendMode::srcOver;
    // Grain: the only fields written after construction.
    bool grainEnabled = false;
    bool grainFromImage = false;
    std::optional<QString> grainAssetId;
    double grainScale = 1;
    double grainRotationRad = 0;
    double grainDepth = 0.35;
    double grainBrightness = 0.5;
    double grainContrast = 0.5;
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
