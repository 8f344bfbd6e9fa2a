#pragma once
// The demo strip: while the demo is on, a thin amber strip above the application says so and
// offers the way out (sign in, or create one's own studio; a user who came from their own
// studio gets one button back to it). It also answers the demo's doors with the door pop-up,
// one at a time: a door that arrives while a pop-up is open is dropped.
//
//   auto* strip = new vl::StrisciaProva(tourOverlay, {
//       .esci = [&container] { return container.readNotifier(vl::authProvider).esciDallaProva(); },
//   });
//
// UI thread only.

#include "vl_studio/core/demo/modalita_prova.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace vl {

class VelTastoPopup;
class VelThemeLink;

struct UscitaProva {
    // Leaves the demo (the session's esciDallaProva): back to one's own studio, or signed out.
    std::function<QCoro::Task<>()> esci;
    // Shows a location in place of the current pages; when empty, the router around the strip.
    std::function<void(const QString& location)> vai;
};

// Leaves the demo, then shows `location`. The destination is taken before leaving: leaving
// removes the strip, and the navigation must still happen.
QCoro::Task<> esciVerso(const QWidget* context, UscitaProva uscita, QString location);

// The strip's own bar (shown only while the demo is on).
class BarraProva : public QWidget {
    Q_OBJECT
public:
    BarraProva(UscitaProva uscita, QWidget* parent = nullptr);

    // Whether a door pop-up is open.
    bool portaAperta() const { return m_portaAperta; }
    // Rereads `dalTuoStudio`, which has no change signal of its own.
    void aggiorna();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> apriPopup(PortaProva porta);
    void vaiVerso(const QString& location);

    UscitaProva m_uscita;
    bool m_portaAperta = false;
    QWidget* m_testo;
    VelTastoPopup* m_torna;
    VelTastoPopup* m_entra;
    QWidget* m_spazio;
    VelTastoPopup* m_crea;
    VelThemeLink* m_theme;
};

class StrisciaProva : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (the tour overlay holding the application shell).
    StrisciaProva(QWidget* child, UscitaProva uscita, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    // The bar, null while the demo is off.
    BarraProva* barra() const { return m_barra; }

private:
    void seguiProva(bool attiva);

    UscitaProva m_uscita;
    QWidget* m_child;
    QVBoxLayout* m_colonna;
    QPointer<BarraProva> m_barra;
};

} // namespace vl
