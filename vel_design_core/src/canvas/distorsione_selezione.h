#pragma once
// The distortion of a rectangle selection by its corners: the selection's rectangle becomes a
// free quad and everything inside follows bilinearly. Captures the selected geometry once,
// when the first corner drag begins, so that every later quad re-maps from the captured
// geometry and errors never accumulate: only the last quad counts.
//
// Strokes, zones and machine dots are re-mapped point by point, texts are moved so that
// their centres follow, images are previewed and baked through their own quads by the editor
// (quadImmagine). UI thread only; the layer's elements are changed in place.

#include "vel_design_core/src/canvas/image_warp_quad.h"
#include "vel_design_core/src/drawing_models.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace veldc::canvas {

// What a rectangle selection holds on its layer: strokes and machine strokes by identity,
// images and texts by id.
struct ElementiSelezionati {
    std::vector<DrawStrokePtr> tratti;
    std::vector<MachineStrokePtr> trattiMacchina;
    QSet<QString> immagini;
    QSet<QString> testi;
};

// The four corners of an image's bitmap on the canvas, turned with the image, in the bitmap's
// own order (top-left, top-right, bottom-right, bottom-left), exchanged for its flips so that
// each entry is where that corner of the bitmap is drawn.
std::array<QPointF, 4> angoliDelBitmap(const ImageElement& image);

class DistorsioneSelezione {
public:
    // Captures what `selezione` holds on `layer`; texts only when the sheet size is known.
    static DistorsioneSelezione da(const ElementiSelezionati& selezione, const DesignLayer& layer,
                                   const QRectF& rettangolo, const std::optional<QSizeF>& sheetSize);

    // Writes the geometry distorted by `quad` into the captured strokes, zones and machine
    // strokes and into the layer's captured texts (only with a sheet size). Images are left.
    void applica(DesignLayer& layer, const ImageWarpQuad& quad, const std::optional<QSizeF>& sheetSize) const;

    // A point of the source rectangle carried bilinearly into `quad`; points outside
    // extrapolate. A zero width or height counts as 1.
    QPointF mappa(const QPointF& point, const ImageWarpQuad& quad) const;
    // The quad of a captured image's bitmap corners under `quad`, or none for another id.
    std::optional<ImageWarpQuad> quadImmagine(const QString& imageId, const ImageWarpQuad& quad) const;

    const QRectF& rettangolo() const { return m_rettangolo; }
    // The captured image ids, in the layer's order.
    std::vector<QString> immaginiCatturate() const;

private:
    QRectF m_rettangolo;
    std::vector<std::pair<DrawStrokePtr, std::vector<StrokePoint>>> m_puntiDeiTratti;
    std::vector<std::pair<DrawStrokePtr, ZonaScelta>> m_zoneDeiTratti;
    std::vector<std::pair<MachineStrokePtr, std::vector<MachineDot>>> m_puntiDellaMacchina;
    std::vector<std::pair<QString, std::array<QPointF, 4>>> m_angoliDelleImmagini;
    QHash<QString, QPointF> m_centriDeiTesti;
};

} // namespace veldc::canvas
