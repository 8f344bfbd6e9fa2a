#pragma once
// The realtime section refresh: "sezione:cambiata" events and the catch-up after a reconnection
// ("ws:in_pari") become reloads of the providers of each section; a 300 s fallback poll reloads
// every section but finance in case signals were missed. Reloads requested close together
// (a burst of events, an event next to the poll) are coalesced into one run per section.

#include "vl_studio/core/realtime/rimettersi_in_pari.h"
#include "vl_studio/core/realtime/sondaggio_di_riserva.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/async/debounce.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>

namespace velplat {
class ProviderContainer;
}

namespace vl {

// The sections the back end signals, in the order they are reloaded.
const QStringList& sezioniTempoReale();

// What reloading each section means: throwing its providers away or asking its notifiers to
// reload. The owners of those providers fill it at start-up (override azioniSezioniProvider);
// a section without an action has nothing loaded to refresh yet.
struct AzioniSezioni {
    using Azione = std::function<void(velplat::ProviderContainer&)>;
    QHash<QString, Azione> azioni;
};

// Runs the action of `sezione`; false for a name that is not a section.
bool rinfrescaSezione(velplat::ProviderContainer& container, const AzioniSezioni& azioni, const QString& sezione);

class RinfrescoSezioni {
public:
    struct Opzioni {
        std::chrono::milliseconds sondaggio{300000};
        // Requests within this window after the first one give one reload per section.
        std::chrono::milliseconds finestra{400};
        CicloDiVita* ciclo = cicloDiVitaDellApp();
        OrologioLocale orologio = adessoLocale;
    };

    RinfrescoSezioni(velplat::ProviderContainer& container, std::shared_ptr<const AzioniSezioni> azioni,
                     const WsEventStream& eventi, Opzioni opzioni);
    ~RinfrescoSezioni();
    RinfrescoSezioni(const RinfrescoSezioni&) = delete;
    RinfrescoSezioni& operator=(const RinfrescoSezioni&) = delete;

    // Stops for good: no more events, poll or pending reloads.
    void ferma();

    // Whether reloads are waiting for the end of the window.
    bool haRicarichePendenti() const { return !m_pendenti.empty(); }

private:
    void suEvento(const WsEvent& evento);
    void chiedi(const QString& sezione);
    void svuota();

    velplat::ProviderContainer& m_container;
    std::shared_ptr<const AzioniSezioni> m_azioni;
    Opzioni m_opzioni;
    std::unique_ptr<QObject> m_contesto;
    velplat::Debounce m_finestra;
    std::set<QString> m_pendenti;
    std::unique_ptr<SondaggioDiRiserva> m_sondaggio;
};

} // namespace vl
