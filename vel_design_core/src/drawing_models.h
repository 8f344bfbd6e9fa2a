#pragma once
// The in-memory records of a design document: layers, drawn strokes with their points,
// strokes of the simulated tattoo machine with their needle impacts, and layer masks. They
// are plain mutable objects used on the editor's UI thread; elements are held by shared
// pointers so that the copy rules (shared, copied or renewed) are visible in the types.

#include "vel_design_core/src/campioni_dal_vivo.h"
#include "vel_design_core/src/design_enums.h"
#include "vel_design_core/src/image_element.h"
#include "vel_design_core/src/record_json.h"
#include "vel_design_core/src/regolazioni_tratto.h"
#include "vel_design_core/src/text_element.h"
#include "vel_design_core/src/zona_scelta.h"

#include <QColor>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace veldc {

// One point of a stroke, immutable. The machine values are set together by the machine
// sampler (both or neither).
struct StrokePoint {
    QPointF position;
    double pressure = 1;
    double tilt = 0;
    double azimuth = 0;
    std::optional<double> machinePressure;
    std::optional<double> machineCoverage;

    StrokePoint spostato(QPointF at, std::optional<double> newAzimuth = std::nullopt) const;

    // [x, y, pressure, tilt, azimuth] plus the two machine values when both are set.
    Json toJson() const;
    // None for an entry that is not an array of at least two items; throws when item 0 or 1
    // is not a number.
    static std::optional<StrokePoint> fromJson(const Json& entry);
};

class DrawStroke {
public:
    struct Options {
        std::optional<int> aghi;
        std::optional<double> agoPx;
        std::optional<QString> brushId;
        bool dentroLaLinea = false;
        std::optional<QString> etichettaMisura;
        bool isEraser = false;
        bool isMeasureQuote = false;
        double opacityScale = 1;
        std::optional<double> pelle;
        bool penSpeedOpacity = true;
        bool pressureWidth = false;
        std::optional<RegolazioniTratto> regolazioni;
        std::optional<qint64> seed; // default: low 31 bits of the time in microseconds
        double smoothness = 0.5;
        bool softEraser = false;
        double wetMix = 0;
        double widthScale = 1;
        std::optional<ZonaScelta> zona;
    };

    DrawStroke(QColor color, std::vector<StrokePoint> points, double width);
    DrawStroke(QColor color, std::vector<StrokePoint> points, double width, Options options);

    // Fixed after construction, except where noted.
    std::vector<StrokePoint> points; // tools may replace points in place
    QColor color;
    double width;
    bool isEraser;
    bool softEraser;
    bool penSpeedOpacity;
    bool pressureWidth;
    std::optional<QString> brushId;
    double smoothness;
    double widthScale;
    double opacityScale;
    double wetMix;
    qint64 seed;
    bool isMeasureQuote;
    std::optional<QString> etichettaMisura;
    std::shared_ptr<const CampioniDalVivo> vivo; // attached at commit
    std::optional<int> aghi;
    std::optional<double> pelle;
    std::optional<double> agoPx;
    bool dentroLaLinea;
    std::optional<ZonaScelta> zona; // replaced by tools that move or distort strokes
    std::optional<RegolazioniTratto> regolazioni;

    // Run time only: never stored, false in every copy.
    bool escapesSheet = false;
    bool lifted = false;

    struct Changes {
        std::optional<std::vector<StrokePoint>> points;
        std::optional<double> width;
        std::optional<double> agoPx;
        std::optional<bool> dentroLaLinea;
        std::optional<ZonaScelta> zona;
    };
    // Every field copied (same seed, same live samples), the given ones replaced; a value
    // not given (or none) keeps this stroke's value.
    DrawStroke copyWith() const;
    DrawStroke copyWith(Changes changes) const;

    Json toJson() const;
    // Throws RecordFormatError on a value of the wrong JSON type; counts and sizes are capped.
    static DrawStroke fromJson(const Json& record);
};

// One needle impact, immutable.
struct MachineDot {
    QPointF position;
    double radius = 2;
    double opacity = 0.9;
    bool blowout = false;
    double stretch = 1;
    double speed = 0;
    double angle = 0;
};

struct MachineStroke {
    MachineStroke(std::vector<MachineDot> dots_, QColor color_) : dots(std::move(dots_)), color(color_) {}

    std::vector<MachineDot> dots; // distortion tools replace dots in place
    QColor color;
    bool escapesSheet = false;
    bool lifted = false;

    Json toJson() const;
    static MachineStroke fromJson(const Json& record);
};

using DrawStrokePtr = std::shared_ptr<DrawStroke>;
using MachineStrokePtr = std::shared_ptr<MachineStroke>;

// A layer's mask, drawn with strokes; the editor appends to `tratti` and toggles the flags.
struct MascheraLivello {
    std::vector<DrawStrokePtr> tratti;
    bool accesa = true;
    bool invertita = false;

    // Own list of copied strokes.
    std::shared_ptr<MascheraLivello> copia() const;

    // "tratti", then "accesa" only as false and "invertita" only as true.
    Json toJson() const;
    // None when the value is not an object.
    static std::shared_ptr<MascheraLivello> fromJson(const Json& value);
};

class DesignLayer {
public:
    struct Options {
        bool visible = true;
        double opacity = 1;
        ImageBlendMode blendMode = ImageBlendMode::normal;
        bool alphaLock = false;
        bool clippingMask = false;
        bool isReferenceLayer = false;
        std::optional<QString> groupId;
        double opacitaGruppo = 1;
        ImageBlendMode fusioneGruppo = ImageBlendMode::normal;
        DesignLayerKind layerKind = DesignLayerKind::draft;
        std::optional<QString> parentLayerId;
        std::vector<DrawStrokePtr> strokes;
        std::vector<MachineStrokePtr> machineStrokes;
        std::vector<TextElementPtr> texts;
        std::vector<ImageElementPtr> images;
        std::optional<QString> id; // default idUnico("layer")
        std::shared_ptr<MascheraLivello> maschera;
    };

    explicit DesignLayer(QString name);
    DesignLayer(QString name, Options options);

    QString name;
    bool visible;
    double opacity;
    ImageBlendMode blendMode;
    bool alphaLock;
    bool clippingMask;
    bool isReferenceLayer;
    std::optional<QString> groupId; // an empty text counts as none
    double opacitaGruppo;
    ImageBlendMode fusioneGruppo;
    DesignLayerKind layerKind;
    std::optional<QString> parentLayerId;
    // Paint order within the layer, first item lowest.
    std::vector<DrawStrokePtr> strokes;
    std::vector<MachineStrokePtr> machineStrokes;
    std::vector<TextElementPtr> texts;
    std::vector<ImageElementPtr> images;
    QString id;
    std::shared_ptr<MascheraLivello> maschera;

    // The group id when it is a non-empty text.
    std::optional<QString> effectiveGroupId() const;

    // A deep snapshot with the same id (new strokes with the same seeds, texts and images
    // with new ids, a copied mask).
    DesignLayer copyStructure(std::optional<QString> newName = std::nullopt) const;
    // The layer panel's duplicate: " copy" name, new id, strokes shared, texts and images
    // copied and moved by (12, 12), mask copied.
    DesignLayer duplicateShallow() const;

    Json toJson() const;
    // Throws RecordFormatError on a value of the wrong JSON type (no partial layer); the
    // tolerant keys are "groupId", "parentLayerId", "maschera" and the list entries.
    static DesignLayer fromJson(const Json& record);

    static Json encodeLayers(const std::vector<std::shared_ptr<DesignLayer>>& layers);
    // Object entries decoded in order, other entries skipped; a wrong type inside a layer
    // throws as fromJson does.
    static std::vector<std::shared_ptr<DesignLayer>> decodeLayers(const Json& list);
};

using DesignLayerPtr = std::shared_ptr<DesignLayer>;

} // namespace veldc
