#pragma once
// The baked per-layer images the GPU engine held for a sheet the user has just left, kept so
// the sheet can still be shown as a passive picture. The editor keeps one per sheet id and
// calls lascia() on a record before replacing it. UI thread.

#include "vel_design_core/src/drawing_models.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace veldc {

namespace canvas {
struct ScalaDelloSchermo;
}

// The engine's snapshot of a sheet's live layers: each layer id with its baked image.
struct InchiostroDeiLivelli {
    QHash<QString, QImage> perLivello;
};

class InchiostroDelFoglio {
public:
    // The strokes and machine strokes of one layer that reach outside the window.
    using TrattiFuori = std::pair<std::vector<DrawStrokePtr>, std::vector<MachineStrokePtr>>;

    InchiostroDelFoglio(InchiostroDeiLivelli inchiostro, std::optional<QRectF> rettangolo, qint64 firma,
                        std::optional<QSizeF> misura, double scalaSchermo, double scala);
    ~InchiostroDelFoglio();

    const InchiostroDeiLivelli& inchiostro() const { return m_inchiostro; }
    qint64 firma() const { return m_firma; }
    // The area the GPU window covered; none when the engine held the whole canvas.
    const std::optional<QRectF>& rettangolo() const { return m_rettangolo; }
    // The window's scale; 1 for the whole canvas.
    double scala() const { return m_scala; }
    // The canvas size for the whole canvas; none for a window.
    const std::optional<QSizeF>& misura() const { return m_misura; }
    double scalaSchermo() const { return m_scalaSchermo; }
    // The holder the passive sheet's view writes its screen scale into.
    const std::shared_ptr<canvas::ScalaDelloSchermo>& scalaDelloSchermo() const { return m_scalaDelloSchermo; }
    // Filled on first use by the engine side, per layer id.
    QHash<QString, TrattiFuori>& trattiFuori() { return m_trattiFuori; }

    // Still valid while the current layers have this signature.
    bool valePer(qint64 firmaDeiLivelli) const { return m_firma == firmaDeiLivelli; }
    // True without a window; else when the scale is within 0.5 % of the window's and both
    // corners of `rect` lie in the window grown by 0.5.
    bool copre(const QRectF& rect, double scala) const;
    // Every layer id of the snapshot with the window rectangle; none without a window.
    std::optional<QHash<QString, QRectF>> rettangoli() const;

    // Gives up the record's handles on the images; an image nobody else holds is freed. The
    // record must not be painted afterwards.
    void lascia();
    bool lasciato() const { return m_lasciato; }

private:
    InchiostroDeiLivelli m_inchiostro;
    qint64 m_firma;
    std::optional<QRectF> m_rettangolo;
    double m_scala;
    std::optional<QSizeF> m_misura;
    double m_scalaSchermo;
    std::shared_ptr<canvas::ScalaDelloSchermo> m_scalaDelloSchermo;
    QHash<QString, TrattiFuori> m_trattiFuori;
    bool m_lasciato = false;
};

} // namespace veldc
