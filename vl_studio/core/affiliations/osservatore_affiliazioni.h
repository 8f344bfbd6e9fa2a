#pragma once
// Realtime events that make the affiliation data stale, while the studio's shell is open.
//
//   affiliationNotificationsWatcherProvider  requests both ways: "affiliation:invite" (incoming),
//                                            "affiliation:request" (outgoing), "ws:aperto" (both),
//                                            and a 60 s fallback poll (both)
//   unifiedPortalRealtimeWatcherProvider     merged data: chat events, "booking:update",
//                                            "ws:aperto"; no poll. Only with guest access and
//                                            the unified flag
//   pendingAffiliationsCountProvider         the badge of requests waiting for the user, 0..99
//
// The watchers are null, and the badge 0, unless the session is signed in and not an artist's;
// every change of the session builds them anew. Bursts of events are coalesced into one
// invalidation of each member.

#include "vl_studio/core/realtime/sondaggio_di_riserva.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/async/debounce.h"
#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {

// Throws groups of providers away when events (or the poll) ask for them, at most once per
// window for each group.
class OsservatoreAffiliazioni {
public:
    // The groups (bit flags) an event throws away; 0 for none.
    using Classifica = std::function<unsigned(const WsEvent& evento)>;
    // Throws the given groups away.
    using Getta = std::function<void(velplat::ProviderContainer& container, unsigned gruppi)>;

    struct Opzioni {
        std::optional<std::chrono::milliseconds> sondaggio; // none: no fallback poll
        unsigned gruppiDelSondaggio = 0;
        std::chrono::milliseconds finestra{300};
        CicloDiVita* ciclo = cicloDiVitaDellApp();
    };

    OsservatoreAffiliazioni(velplat::ProviderContainer& container, const WsEventStream& eventi, Classifica classifica,
                            Getta getta, Opzioni opzioni);
    ~OsservatoreAffiliazioni();
    OsservatoreAffiliazioni(const OsservatoreAffiliazioni&) = delete;
    OsservatoreAffiliazioni& operator=(const OsservatoreAffiliazioni&) = delete;

    // Asks for `gruppi` to be thrown away at the end of the current window.
    void chiedi(unsigned gruppi);
    // Stops for good: no more events, poll or pending invalidations.
    void ferma();

    std::optional<std::chrono::milliseconds> intervalloSondaggio() const { return m_opzioni.sondaggio; }

private:
    void svuota();

    velplat::ProviderContainer& m_container;
    Classifica m_classifica;
    Getta m_getta;
    Opzioni m_opzioni;
    std::unique_ptr<QObject> m_contesto;
    velplat::Debounce m_finestra;
    unsigned m_pendenti = 0;
    std::unique_ptr<SondaggioDiRiserva> m_sondaggio;
};

inline constexpr std::chrono::milliseconds kSondaggioAffiliazioni{60000};

// Groups of affiliationNotificationsWatcherProvider.
enum GruppiRichiesteAffiliazione : unsigned {
    richiesteRicevute = 1u << 0,
    richiesteInviate = 1u << 1,
};
unsigned gruppiRichiesteDellEvento(const WsEvent& evento);
void gettaRichiesteAffiliazione(velplat::ProviderContainer& container, unsigned gruppi);

// Groups of unifiedPortalRealtimeWatcherProvider.
enum GruppiPortaleUnito : unsigned {
    portaleChat = 1u << 0,         // merged and relayed conversations
    portaleDaChiudere = 1u << 1,   // count of appointments to close
    portalePrenotazioni = 1u << 2, // months, merged pending, affiliation bookings, count
};
unsigned gruppiPortaleDellEvento(const WsEvent& evento);
void gettaPortaleUnito(velplat::ProviderContainer& container, unsigned gruppi);

extern const velplat::Provider<std::shared_ptr<OsservatoreAffiliazioni>> affiliationNotificationsWatcherProvider;
extern const velplat::Provider<std::shared_ptr<OsservatoreAffiliazioni>> unifiedPortalRealtimeWatcherProvider;
extern const velplat::Provider<int> pendingAffiliationsCountProvider;

// "pending_count" when a number (truncated), else the length of a "pending" list, else 0; 0..99.
int pendingAffiliationsCountFromData(const std::optional<nlohmann::ordered_json>& incoming);
// The outgoing requests pending and started by the guest; 0..99.
int pendingHostGuestRequestsCount(const std::optional<nlohmann::ordered_json>& outgoing);

} // namespace vl
