#pragma once
// An image placed on a layer. A plain mutable record: the editor moves, resizes, rotates and
// flips it in place and swaps its pixels. Copies share the decoded image, the base photo, the
// adjustment stack and the on-disk pixel reference with their source.

#include "vel_design_core/src/corpo3d.h"
#include "vel_design_core/src/design_enums.h"
#include "vel_design_core/src/record_json.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

namespace veldc {

// Where evicted pixels lie on disk; defined with the cached sheet images.
class PixelSuDisco;

// One photo adjustment step, kept in its stored JSON form; the photo tools own its meaning.
using FotoRegolazione = Json;
using FotoRegolazioni = std::vector<FotoRegolazione>;

// Marks decoded images as the result of a photo adjustment stack. The mark belongs to the
// pixels: an image changed after marking (so detached) is no longer marked. UI thread only.
struct FotoPila {
    static bool segnaRisultato(const QImage& image);
    static bool eRisultato(const QImage& image);
};

struct ImageElement {
    struct Options {
        std::optional<QString> url;
        std::optional<QString> id;
        double opacity = 1;
        double rotation = 0;
        bool flipX = false;
        bool flipY = false;
        ImageBlendMode blendMode = ImageBlendMode::normal;
        bool locked = false;
        ImageElementRole role = ImageElementRole::content;
        double depthOrder = 0;
        std::optional<QString> aiJobId;
        std::optional<QString> aiSessionId;
        std::optional<QSizeF> artoStesoCm;
        std::optional<ArtoConoCm> artoCono;
        std::optional<Corpo3d> corpo3d;
    };

    // A missing id takes idUnico("img").
    ImageElement(QPointF position, QSizeF size, QImage image);
    ImageElement(QPointF position, QSizeF size, QImage image, Options options);

    QPointF position;
    QSizeF size;
    QImage image; // null while the pixels lie only on disk
    std::optional<QString> url;
    QString id;
    double opacity = 1;
    double rotation = 0;
    bool flipX = false;
    bool flipY = false;
    ImageBlendMode blendMode = ImageBlendMode::normal;
    bool locked = false;
    ImageElementRole role = ImageElementRole::content;
    double depthOrder = 0;
    std::optional<QString> aiJobId;
    std::optional<QString> aiSessionId;
    std::optional<QSizeF> artoStesoCm;
    std::optional<ArtoConoCm> artoCono;
    std::optional<Corpo3d> corpo3d;
    QImage fotoDiPartenza;
    std::optional<QString> fotoId;
    // Starts as one shared empty stack: code that adds steps puts a new list here.
    std::shared_ptr<const FotoRegolazioni> regolazioni;
    std::shared_ptr<const PixelSuDisco> pixelSuDisco;

    // Run time only: never stored, false in every copy.
    bool paintedLive = false;
    bool detachedForLiveEdit = false;
    bool mostlyOutsideSheet = false;

    static std::shared_ptr<const FotoRegolazioni> emptyRegolazioni();

    // Moved by (20, 20), a new "img" id, everything else shared or copied.
    ImageElement duplicate() const;
    // duplicate(), then placed at `at` or at this element's own position.
    ImageElement copia(std::optional<QPointF> at = std::nullopt) const;

    QRectF rect() const;
    bool haRegolazioni() const;
    bool regolazioniVive() const;
    // Hysteresis on the share of the image outside the sheet: on at 0.6, off at 0.4.
    void updateMostlyOutsideSheet(double outsideShare);

    // The metadata record: "id", "x", "y", "w", "h", "opacity", "rotation", "flipX", "flipY",
    // "blend", "locked", "role", "depthOrder", "url", then "aiJobId", "aiSessionId",
    // "artoStesoCm", "artoCono", "corpo3d" when set. Pixels ("file", "pngBase64", "foto") are
    // added by the project codec.
    Json toJson() const;
    // Reads the metadata keys (pixels are left to the project codec). Throws RecordFormatError
    // when a key holds the wrong JSON type; malformed limb and body values read as none.
    static ImageElement fromJson(const Json& record);
};

using ImageElementPtr = std::shared_ptr<ImageElement>;

} // namespace veldc
