#pragma once
// The edge swipe of a routed page: a horizontal drag that starts on a strip along the left or
// the right edge of the page's screen drags the page away and goes back (see GestoRitorno).
//
// The strips are kTrattoBordo logical pixels wide and the full height. They only look: every
// press goes on to the page as usual, so the component watches the window's touch and stylus
// stream instead of standing over the page. Mouse pointers never start the swipe. A press
// counts when it lands on a strip of the page that is its view's current page, with nothing
// else shown over that point.
//
// A page that the view can pop is dragged by RouterView's back gesture; a page that cannot be
// popped, when the shell's back handler exists (indietroDellaShell), asks the shell to go back
// once instead. A page hidden or destroyed while its back gesture runs leaves the gesture
// where it is and tells the view, after the current frame, that the user gesture stopped.

#include "vl_studio/core/router/gesto_ritorno.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRect>

#include <optional>

class QPointingDevice;
class QTabletEvent;
class QTouchEvent;
class QWidget;
class QWindow;

namespace velplat {
class RouterView;
}

namespace vl {

class BordiDelRitorno : public QObject {
    Q_OBJECT

public:
    static constexpr int kTrattoBordo = 22;

    // Watches `schermo`, the screen of a routed page, which owns it.
    explicit BordiDelRitorno(QWidget* schermo);
    ~BordiDelRitorno() override;

    // The strips, in the screen's coordinates.
    QRect strisciaSinistra() const;
    QRect strisciaDestra() const;

    const GestoRitorno& gesto() const { return m_gesto; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One tracked pointer, from its press to the drag's end.
    struct Puntatore {
        int id = 0;
        Bordo bordo = Bordo::Sinistro;
        QPointF inizio;
        double ultimaX = 0;
        bool trascina = false;
        StimaVelocita stima;
    };

    void collegaFinestra();
    velplat::RouterView* vista() const;
    bool corrente(velplat::RouterView* vista) const;
    PermessiRitorno permessi() const;
    void tocco(int id, const QPointF& globale, qint64 ms);
    void muoviPuntatore(int id, const QPointF& globale, qint64 ms);
    void rilascia(int id, const QPointF& globale, qint64 ms, bool annullato);
    void touch(QTouchEvent* event);
    void tablet(QTabletEvent* event);
    // Ends whatever runs without a decision, as when the page goes away.
    void abbandona();

    QWidget* m_schermo;
    QPointer<QWindow> m_finestra;
    GestoRitorno m_gesto;
    std::optional<Puntatore> m_puntatore;
    // The view of the running back gesture.
    QPointer<velplat::RouterView> m_vista;
};

// Gives a routed page's screen its edge swipe and returns it (null stays null).
QWidget* paginaConRitorno(QWidget* schermo);

} // namespace vl
