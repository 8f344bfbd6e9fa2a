#include "vl_studio/core/affiliations/osservatore_affiliazioni.h"

#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/realtime/realtime_providers.h"

#include "platform/async/exception_text.h"
#include "platform/state/provider_container.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

bool sessioneDaOsservare(const AuthState& sessione)
{
    return sessione.isAuthenticated && !sessione.isArtist();
}

int entroCento(qint64 conto)
{
    return static_cast<int>(std::clamp<qint64>(conto, 0, 99));
}

} // namespace

OsservatoreAffiliazioni::OsservatoreAffiliazioni(velplat::ProviderContainer& container, const WsEventStream& eventi,
                                                 Classifica classifica, Getta getta, Opzioni opzioni)
    : m_container(container)
    , m_classifica(std::move(classifica))
    , m_getta(std::move(getta))
    , m_opzioni(opzioni)
    , m_contesto(std::make_unique<QObject>())
    // Not restarted by later requests: a steady stream of events still throws away every window.
    , m_finestra(m_opzioni.finestra, velplat::Debounce::Mode::Throttle, [this]() { svuota(); })
{
    QObject::connect(&eventi, &WsEventStream::evento, m_contesto.get(),
                     [this](const WsEvent& evento) { chiedi(m_classifica(evento)); });
    if (m_opzioni.sondaggio) {
        const unsigned gruppi = m_opzioni.gruppiDelSondaggio;
        m_sondaggio = std::make_unique<SondaggioDiRiserva>(
            *m_opzioni.sondaggio, [this, gruppi]() { chiedi(gruppi); }, true, m_opzioni.ciclo);
    }
}

OsservatoreAffiliazioni::~OsservatoreAffiliazioni()
{
    ferma();
}

void OsservatoreAffiliazioni::chiedi(unsigned gruppi)
{
    if (!m_contesto || gruppi == 0)
        return;
    m_pendenti |= gruppi;
    m_finestra.trigger();
}

void OsservatoreAffiliazioni::ferma()
{
    if (m_sondaggio)
        m_sondaggio->cancel();
    m_contesto.reset();
    m_finestra.cancel();
    m_pendenti = 0;
}

void OsservatoreAffiliazioni::svuota()
{
    const unsigned gruppi = std::exchange(m_pendenti, 0u);
    if (gruppi == 0)
        return;
    try {
        m_getta(m_container, gruppi);
    } catch (...) {
        qInfo().noquote() << "[affiliazioni] dati non rinfrescati:" << velplat::exceptionText(std::current_exception());
    }
}

unsigned gruppiRichiesteDellEvento(const WsEvent& evento)
{
    if (evento.type == u"ws:aperto")
        return richiesteRicevute | richiesteInviate;
    if (evento.type == u"affiliation:invite")
        return richiesteRicevute;
    if (evento.type == u"affiliation:request")
        return richiesteInviate;
    return 0;
}

void gettaRichiesteAffiliazione(velplat::ProviderContainer& container, unsigned gruppi)
{
    if (gruppi & richiesteRicevute)
        container.invalidate(affiliationsIncomingProvider);
    if (gruppi & richiesteInviate)
        container.invalidate(affiliationsOutgoingProvider);
}

unsigned gruppiPortaleDellEvento(const WsEvent& evento)
{
    // Relay hand-overs arrive as "chat:update" too: the merged list must follow them.
    if (evento.type == u"chat:update" || evento.type == u"chat:message")
        return portaleChat | portaleDaChiudere;
    if (evento.type == u"ws:aperto")
        return portaleChat | portalePrenotazioni;
    if (evento.type == u"booking:update")
        return portalePrenotazioni;
    return 0;
}

void gettaPortaleUnito(velplat::ProviderContainer& container, unsigned gruppi)
{
    if (gruppi & portaleChat) {
        container.invalidate(mergedChatConversationsProvider);
        container.invalidate(affiliationRelayConversationsProvider);
    }
    if (gruppi & portalePrenotazioni) {
        shellBookingsByMonthProvider.invalidateAll(container);
        container.invalidate(mergedAffiliationPendingProvider);
        container.invalidate(affiliationBookingsProvider);
    }
    if (gruppi & (portaleDaChiudere | portalePrenotazioni))
        container.invalidate(calendarCompletionCountProvider);
}

const velplat::Provider<std::shared_ptr<OsservatoreAffiliazioni>> affiliationNotificationsWatcherProvider(
    QStringLiteral("affiliation_notifications_watcher"),
    [](velplat::Ref& ref) -> std::shared_ptr<OsservatoreAffiliazioni> {
        if (!sessioneDaOsservare(ref.watch(authProvider)))
            return nullptr;
        OsservatoreAffiliazioni::Opzioni opzioni;
        opzioni.sondaggio = kSondaggioAffiliazioni;
        opzioni.gruppiDelSondaggio = richiesteRicevute | richiesteInviate;
        auto osservatore = std::make_shared<OsservatoreAffiliazioni>(
            ref.container(), ref.read(wsServiceProvider)->events(), &gruppiRichiesteDellEvento,
            &gettaRichiesteAffiliazione, opzioni);
        // What was read under the previous session state is stale; thrown away once this build is
        // over (a provider cannot be invalidated from inside another's build).
        osservatore->chiedi(richiesteRicevute | richiesteInviate);
        ref.onDispose([osservatore]() { osservatore->ferma(); });
        return osservatore;
    },
    velplat::ProviderLifetime::AutoDispose);

const velplat::Provider<std::shared_ptr<OsservatoreAffiliazioni>> unifiedPortalRealtimeWatcherProvider(
    QStringLiteral("unified_portal_realtime_watcher"),
    [](velplat::Ref& ref) -> std::shared_ptr<OsservatoreAffiliazioni> {
        if (!sessioneDaOsservare(ref.watch(authProvider)))
            return nullptr;
        const bool unificato = ref.watch(unifiedAffiliationPortalProvider);
        const bool accesso = ref.watch(hasAffiliationGuestAccessProvider);
        if (!unificato || !accesso)
            return nullptr;
        OsservatoreAffiliazioni::Opzioni opzioni;
        auto osservatore = std::make_shared<OsservatoreAffiliazioni>(
            ref.container(), ref.read(wsServiceProvider)->events(), &gruppiPortaleDellEvento, &gettaPortaleUnito,
            opzioni);
        ref.onDispose([osservatore]() { osservatore->ferma(); });
        return osservatore;
    },
    velplat::ProviderLifetime::AutoDispose);

int pendingAffiliationsCountFromData(const std::optional<Json>& incoming)
{
    if (!incoming || !incoming->is_object())
        return 0;
    const auto conto = incoming->find("pending_count");
    if (conto != incoming->end() && conto->is_number()) {
        const double valore = std::trunc(conto->get<double>());
        return std::isnan(valore) ? 0 : static_cast<int>(std::clamp(valore, 0.0, 99.0));
    }
    const auto elenco = incoming->find("pending");
    if (elenco != incoming->end() && elenco->is_array())
        return entroCento(static_cast<qint64>(elenco->size()));
    return 0;
}

int pendingHostGuestRequestsCount(const std::optional<Json>& outgoing)
{
    if (!outgoing || !outgoing->is_array())
        return 0;
    qint64 conto = 0;
    for (const Json& richiesta : *outgoing) {
        if (!richiesta.is_object())
            continue;
        const auto stato = richiesta.find("status");
        const auto iniziata = richiesta.find("initiated_by");
        if (stato != richiesta.end() && *stato == "pending" && iniziata != richiesta.end() && *iniziata == "guest")
            ++conto;
    }
    return entroCento(conto);
}

const velplat::Provider<int> pendingAffiliationsCountProvider(
    QStringLiteral("pending_affiliations_count"), [](velplat::Ref& ref) {
        if (!sessioneDaOsservare(ref.watch(authProvider)))
            return 0;
        ref.watch(affiliationNotificationsWatcherProvider);
        const velplat::AsyncValue<Json> ricevute = ref.watch(affiliationsIncomingProvider);
        const velplat::AsyncValue<Json> inviate = ref.watch(affiliationsOutgoingProvider);
        const int daRicevute = ricevute.hasError() ? 0 : pendingAffiliationsCountFromData(ricevute.valueOrNull());
        const int daInviate = inviate.hasError() ? 0 : pendingHostGuestRequestsCount(inviate.valueOrNull());
        return std::min(daRicevute + daInviate, 99);
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl
