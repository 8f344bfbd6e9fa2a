#pragma once
// The base layer of every map: the vector tiles of the tile service in one of three styles,
// chosen from `grigia` and the theme's brightness. While the style is not available it shows
// a plain surface ("sfondo_mappa_vuoto"); once read, the tile layer ("sfondo_mappa_" + the
// style's name). A failed style is asked again every 15 s while the map exists.
//
//   auto* sfondo = new vl::SfondoMappa(true, mapView);
//   sfondo->setCenter(45.46, 9.19, 12);
//   // markers and the attribution line go in widgets stacked above it
//
// UI thread only.

#include "vl_studio/shared/map_background/stili_mappa.h"

#include "platform/async/debounce.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace velplat {
class TileLoader;
}

namespace vl {

class VelThemeLink;

class SfondoMappa : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRiprova{15000};

    // `timerRiprova` replaces the event-loop timer of the retry (tests drive it by hand).
    explicit SfondoMappa(bool grigia, QWidget* parent = nullptr, std::unique_ptr<velplat::DebounceTimer> timerRiprova = nullptr);
    ~SfondoMappa() override;

    bool grigia() const { return m_grigia; }
    // The style chosen at the last refresh (none before the first).
    std::optional<StileMappa> stileScelto() const { return m_scelto; }
    // A retry of the failed style is waiting.
    bool riprovaInAttesa() const { return m_riprova.pending(); }

    // Passed on to the tile layer, now and when a later style replaces it.
    void setCenter(double latitude, double longitude, double zoom);

    // Chooses the style, asks for it when the choice changed, and shows what is available.
    void refresh();

    // The tiles of every map background, cached in the application's cache folder.
    static std::shared_ptr<velplat::TileLoader> caricatoreTessere();

    QSize sizeHint() const override { return {320, 200}; }

private:
    StileMappa sceltaDa() const;
    void chiedi(StileMappa stile);
    void riprova();
    void mostra(QWidget* contenuto);
    static QCoro::Task<> attendi(QPointer<SfondoMappa> self, std::shared_ptr<CaricamentoStileMappa> caricamento);

    const bool m_grigia;
    std::optional<StileMappa> m_scelto;
    std::shared_ptr<CaricamentoStileMappa> m_mostrato;
    StileMappa m_stileMostrato = StileMappa::grigia;
    velplat::Debounce m_riprova;
    double m_latitudine = 0;
    double m_longitudine = 0;
    double m_zoom = 1;
    QVBoxLayout* m_layout;
    QWidget* m_contenuto = nullptr;
    VelThemeLink* m_tema;
};

} // namespace vl
