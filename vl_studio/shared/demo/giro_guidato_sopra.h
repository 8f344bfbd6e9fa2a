#pragma once
// The guided tour laid over the whole application. Between the demo strip and the application
// shell it follows the tour model: when a step begins it navigates to the step's page, starts
// the demo's scripted events and shows the step: a persona pop-up for narration and questions;
// for a step where the visitor must tap something, a veil with a lit hole over the target and
// Livia's bubble beside it; for a step the visitor completes inside one of the application's
// pop-ups, the bubble above every pop-up. It notices the taps and page changes that complete a
// step, stops the tour when the demo is switched off, offers the tour in the page header, and
// returns a visitor who came from their own studio there when the tour ends.
//
//   auto* sopra = new vl::GiroGuidatoSopra(shell, container, router);
//   auto* strip = new vl::StrisciaProva(sopra, uscita);
//
// UI thread only.

#include "platform/state/provider_container.h"
#include "vl_studio/core/demo/giro_guidato.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace velplat {
class Router;
}

namespace vl {

class ServerDiProva;

// Starts the tour; while the demo is off, first enters it from the user's own studio.
QCoro::Task<> apriProvaGuidata(velplat::ProviderContainer& container, bool daCapo,
                               std::function<QCoro::Task<>()> entraNelGiro);

// Where the bubble of a veiled step goes in an area of `area`, beside the target `bersaglio`
// (not enlarged) when there is one; `altezza` is the bubble's height.
QRect posizioneFumetto(QSize area, std::optional<QRect> bersaglio, int altezza);

// The veil: fills its box with black at 32 % except a rounded hole, outlined; taps inside the
// hole reach what lies beneath, all others are swallowed.
class VeloConBuco : public QWidget {
    Q_OBJECT
public:
    explicit VeloConBuco(QWidget* parent = nullptr);
    void setBuco(std::optional<QRect> buco);
    std::optional<QRect> buco() const { return m_buco; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void aggiornaMaschera();
    std::optional<QRect> m_buco;
};

class GiroGuidatoSopra : public QWidget {
    Q_OBJECT
public:
    // The demo server and the session's way into and out of the tour come from `container`.
    GiroGuidatoSopra(QWidget* child, velplat::ProviderContainer& container, velplat::Router* router,
                     QWidget* parent = nullptr);
    ~GiroGuidatoSopra() override;

    QWidget* child() const { return m_child; }
    // The measured target of the current step in this widget's coordinates, not enlarged.
    std::optional<QRect> bersaglio() const { return m_bersaglio; }

    // The page header's tour action (also used by tests).
    QCoro::Task<> dalMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GiroGuidato& giro() const;
    std::optional<TappaGiro> tappaCorrente() const;
    void statoCambiato(const StatoGiro* prima, const StatoGiro& dopo);
    void aggiorna();
    void seguiTappa();
    QCoro::Task<> racconta(TappaGiro tappa);
    void agente(AzioneAgente azione);
    void fotoFinale();
    void firmato();
    void sopraIlPopup(const TappaGiro& tappa);
    void togliSopra();
    void misuraDopo();
    void misura();
    QWidget* trova(const QStringList& chiavi) const;
    void toccato(QPoint punto);
    void pagina(const QString& location);
    void provaCambiata(bool attiva);
    void fineGiro();
    void mostraFumetto(const std::optional<TappaGiro>& tappa);
    QWidget* nuovoFumetto(const TappaGiro& tappa, int elevazione);
    std::shared_ptr<ServerDiProva> server() const;
    std::function<QCoro::Task<>()> entraNelGiro() const;

    QWidget* m_child;
    velplat::ProviderContainer& m_container;
    QPointer<velplat::Router> m_router;
    velplat::ProviderSubscription m_ascolto;
    VeloConBuco* m_velo;
    QPointer<QWidget> m_fumetto;
    QString m_fumettoDi;
    QTimer* m_segui;
    std::optional<QRect> m_bersaglio;
    QPointer<QWidget> m_sopra;
    std::optional<QString> m_sopraDi;
};

} // namespace vl
