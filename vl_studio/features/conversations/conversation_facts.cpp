#include "vl_studio/features/conversations/conversation_facts.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_routes.h"

#include "vl_studio/core/affiliations/affiliazioni_unite.h"
#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include "platform/state/ref.h"

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

QString minuscolo(const Json& mappa, const char* chiave)
{
    return rigaTesto(mappa, chiave).toLower();
}

QString primoPieno(const Json& mappa, const char* prima, const char* poi)
{
    const QString uno = rigaTesto(mappa, prima).trimmed();
    return uno.isEmpty() ? rigaTesto(mappa, poi).trimmed() : uno;
}

QString sluggDelRelay(const Json& agente)
{
    return primoPieno(rigaMappa(agente, "relay_with_artist"), "slug", "artist_id");
}

bool statoAnnullato(const QString& stato)
{
    return stato == QStringLiteral("cancelled") || stato == QStringLiteral("canceled");
}

} // namespace

bool conversationClientAlreadyPaid(const Json& crm)
{
    if (!crm.is_object())
        return false;
    if (rigaFlag(crm, "deposit_paid"))
        return true;
    const Json& agente = rigaMappa(crm, "agent_state");
    if (!agente.is_object())
        return false;
    if (rigaFlag(agente, "deposit_paid") || rigaFlag(rigaMappa(agente, "relay_with_artist"), "already_paid"))
        return true;
    const Json& bozza = rigaMappa(agente, "booking_draft");
    const QString statoBozza = minuscolo(bozza, "booking_status");
    if (rigaFlag(bozza, "deposit_paid") || statoBozza == QStringLiteral("confirmed")
        || statoBozza == QStringLiteral("booked") || statoBozza == QStringLiteral("completed"))
        return true;
    const QString fase = minuscolo(crm, "stage");
    return fase.contains(QStringLiteral("pending_admin_paid")) || fase.contains(QStringLiteral("waiting_admin_paid"))
        || fase == QStringLiteral("booking_confirmed");
}

bool conversationRichiedeAzionePagamento(const Json& crm)
{
    if (!crm.is_object())
        return false;
    const QString fase = (rigaHa(crm, "stage") ? rigaTesto(crm, "stage") : rigaTesto(crm, "booking_stage")).toLower();
    const Json& bozza = rigaMappa(rigaMappa(crm, "agent_state"), "booking_draft");
    const QString stato = minuscolo(bozza, "booking_status");
    if (stato == QStringLiteral("completed") || statoAnnullato(stato) || fase.contains(QStringLiteral("completed"))
        || fase.contains(QStringLiteral("cancelled")))
        return false;
    if (fase.contains(QStringLiteral("pending_admin_paid")) || fase.contains(QStringLiteral("waiting_admin_paid")))
        return true;
    const Json& offerto = rigaMappa(bozza, "offered_slot");
    return stato == QStringLiteral("draft") && offerto.is_object() && !offerto.empty()
        && !conversationClientAlreadyPaid(crm) && rigaTesto(bozza, "calendar_event_id").trimmed().isEmpty();
}

std::optional<QString> conversationAssignedArtistSlug(const Json& crm)
{
    const Json& agente = rigaMappa(crm, "agent_state");
    const QString relay = sluggDelRelay(agente);
    if (!relay.isEmpty())
        return relay;
    const QString bozza = rigaTesto(rigaMappa(agente, "booking_draft"), "artist").trimmed();
    if (!bozza.isEmpty())
        return bozza;
    return std::nullopt;
}

bool conversationCanChangeArtist(const Json& crm)
{
    const Json& agente = rigaMappa(crm, "agent_state");
    if (!agente.is_object())
        return false;
    const Json& bozza = rigaMappa(agente, "booking_draft");
    if (statoAnnullato(minuscolo(bozza, "booking_status")))
        return false;
    if (!sluggDelRelay(agente).isEmpty())
        return true;
    if (!bozza.is_object())
        return false;
    return !rigaTesto(bozza, "artist").trimmed().isEmpty() || !primoPieno(bozza, "local_date", "date").isEmpty();
}

bool isHostSharedAffiliationConversation(const Json& riga, const QString& hostStudioId)
{
    return !hostStudioId.trimmed().isEmpty() || !rigaTesto(riga, "host_studio_id").isEmpty()
        || rigaFlag(riga, "_affiliation_relay");
}

bool conversationCanReassignArtist(bool artistPortal, const Json& riga, const Json& crm, const QString& hostStudioId)
{
    if (!artistPortal && isHostSharedAffiliationConversation(riga, hostStudioId))
        return false;
    return conversationCanChangeArtist(crm);
}

QString conversationBookingMenuLabelKey(bool canReassign, bool sharedOrArtistPortal)
{
    if (canReassign)
        return QStringLiteral("conversations.change_artist");
    return sharedOrArtistPortal ? QStringLiteral("artist_portal.action_book") : QStringLiteral("conversations.create_booking");
}

std::optional<QString> conversationClientEmail(const Json& crm)
{
    const Json& agente = rigaMappa(crm, "agent_state");
    for (const Json* mappa : {&rigaMappa(agente, "booking_draft"), &agente, &crm}) {
        const QString email = rigaTesto(*mappa, "client_email").trimmed();
        if (!email.isEmpty())
            return email;
    }
    return std::nullopt;
}

QString nomeClienteDaPrecompilare(const QString& nome, const QString& clientId)
{
    const QString pulito = nome.trimmed();
    const QString id = clientId.trimmed();
    if (pulito.isEmpty() || pulito == id)
        return QString();
    if (id.startsWith(QStringLiteral("ig_")) && pulito == id.mid(3))
        return QString();
    return pulito;
}

QString bookingClientConversationRoute(const Json& booking)
{
    const QString clientId = primoPieno(booking, "wa_user_id", "client_wa_user_id");
    return clientConversationRoute(clientId, false, rigaTesto(booking, "host_studio_id").trimmed());
}

namespace {

QCoro::Task<VistaStatoCliente> leggiStatoCliente(std::shared_ptr<ApiClient> client, QString percorso)
{
    try {
        const Json risposta = co_await client->get(std::move(percorso));
        co_return VistaStatoCliente::dalCrm(risposta);
    } catch (...) {
        co_return VistaStatoCliente{};
    }
}

QString percorsoStato(const QString& clientId)
{
    return apiPath({QStringLiteral("clients"), IndirizzoCliente::segmento(clientId), QStringLiteral("state")});
}

} // namespace

const velplat::FutureProviderFamily<VistaStatoCliente, QString> statoClienteProvider(
    QStringLiteral("stato_cliente"), [](velplat::Ref& ref, const QString& clientId) -> QCoro::Task<VistaStatoCliente> {
        if (clientId.trimmed().isEmpty())
            return velplat::detail::readyTask<VistaStatoCliente>(VistaStatoCliente{});
        return leggiStatoCliente(ref.read(apiClientProvider), percorsoStato(clientId));
    });

const velplat::ProviderFamily<bool, QString> clienteDalSitoProvider(
    QStringLiteral("cliente_dal_sito"),
    [](velplat::Ref& ref, const QString& clientId) {
        if (clientId.trimmed().isEmpty())
            return false;
        const velplat::AsyncValue<Json> elenco = ref.watch(mergedChatConversationsProvider);
        if (elenco.isLoading() || !elenco.hasValue())
            return false;
        const std::optional<Json> riga = findConversationInList(&elenco.value(), clientId);
        return riga && arrivatoDalSito(rigaMappa(*riga, "crm_data")).has_value();
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::conversations
