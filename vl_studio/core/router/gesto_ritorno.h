#pragma once
// The rules of the back swipe from a page's edge, apart from any widget.
//
// A page whose route can be popped is dragged away by the swipe (a back gesture); a page that
// cannot be popped while the shell offers its own back step takes the swipe as a request for
// that step (a reserved gesture). Distances and speeds are normalised by the page's width and
// taken as positive when they move into the page, whichever edge the swipe started at.

#include <QtGlobal>

#include <vector>

namespace vl {

enum class Bordo { Sinistro, Destro };

enum class EsitoRitorno {
    Nessuno,
    // The back gesture pops the page.
    Conferma,
    // The back gesture slides the page back.
    Annulla,
    // The reserved gesture runs the shell's back step.
    IndietroShell,
};

// What the page allows at the moment a pointer lands or a drag starts.
struct PermessiRitorno {
    // The page's route is the current one and may be popped by gesture now.
    bool sipuo = false;
    // Not sipuo, the shell's back handler exists and the page's route is the current one.
    bool siriserva = false;
};

class GestoRitorno {
public:
    enum class Stato { Fermo, Ritorno, Riservato };

    // Decisions at release: at least this many widths per second is a fling.
    static constexpr double kVelocitaFling = 1.0;
    static constexpr double kSoglia = 0.5;

    Stato stato() const { return m_stato; }
    bool inCorso() const { return m_stato != Stato::Fermo; }
    // How much of the page the back gesture still shows: 1 is all of it.
    double progresso() const { return m_progresso; }
    // The reserved gesture's distance so far, in widths.
    double distanzaRiservata() const { return m_distanza; }
    bool daDestra() const { return m_daDestra; }

    // Whether a pointer that lands on an edge is taken: touch or stylus only, one gesture at a
    // time, and only when the page allows one.
    bool accettaPressione(bool toccoOPenna, PermessiRitorno permessi) const;
    // The drag started at `bordo`: opens a back gesture (progress 1) or a reserved one, or
    // nothing. Ignored while a gesture runs.
    Stato inizia(Bordo bordo, PermessiRitorno permessi);
    // One drag update of `dx` logical pixels (positive toward the right).
    void muovi(double dx, double larghezzaBox);
    // The drag ended at `velocitaX` logical pixels per second (0 for a cancelled drag). The
    // gesture is over afterwards.
    EsitoRitorno finisci(double velocitaX, double larghezzaBox);
    // Drops a running gesture without any decision; true when it was a back gesture.
    bool abbandona();

    // The width used to normalise: the box's, or 1 when it has none.
    static double larghezza(double larghezzaBox);

private:
    double versoPagina(double valore) const { return m_daDestra ? -valore : valore; }

    Stato m_stato = Stato::Fermo;
    double m_progresso = 1;
    bool m_daDestra = false;
    double m_distanza = 0;
};

// The horizontal speed of a pointer from its recent positions.
class StimaVelocita {
public:
    // Only positions this recent count.
    static constexpr qint64 kFinestraMs = 100;
    // A pointer that did not move for this long before its release was resting.
    static constexpr qint64 kFermoMs = 40;

    void azzera() { m_campioni.clear(); }
    void aggiungi(qint64 ms, double x);
    // Logical pixels per second at a release at (`ms`, `x`); 0 when it cannot be told.
    double velocita(qint64 ms, double x) const;

private:
    struct Campione {
        qint64 ms;
        double x;
    };
    std::vector<Campione> m_campioni;
};

} // namespace vl
