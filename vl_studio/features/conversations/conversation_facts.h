#pragma once
// What several screens ask of one client conversation: has the client paid, does the studio
// owe a payment action, which artist is assigned and may it change, is the conversation shared
// by a host studio, what to pre-fill in a booking form, the client's state and whether the
// client came through the studio's web site.

#include "vl_studio/core/clienti/valori_cliente.h"

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {
class TextTable;
}

namespace vl::conversations {

bool conversationClientAlreadyPaid(const nlohmann::ordered_json& crm);
bool conversationRichiedeAzionePagamento(const nlohmann::ordered_json& crm);
std::optional<QString> conversationAssignedArtistSlug(const nlohmann::ordered_json& crm);
bool conversationCanChangeArtist(const nlohmann::ordered_json& crm);
bool isHostSharedAffiliationConversation(const nlohmann::ordered_json& riga, const QString& hostStudioId = {});
bool conversationCanReassignArtist(bool artistPortal, const nlohmann::ordered_json& riga,
                                   const nlohmann::ordered_json& crm, const QString& hostStudioId);
// The text key of the booking entry of the conversation menus.
QString conversationBookingMenuLabelKey(bool canReassign, bool sharedOrArtistPortal);
std::optional<QString> conversationClientEmail(const nlohmann::ordered_json& crm);
// Empty when the name is only the client's number or Instagram id.
QString nomeClienteDaPrecompilare(const QString& nome, const QString& clientId);
// The studio's route of a booking's client conversation.
QString bookingClientConversationRoute(const nlohmann::ordered_json& booking);

// The client's state read from the server; the empty view on any failure. Cached per client.
extern const velplat::FutureProviderFamily<VistaStatoCliente, QString> statoClienteProvider;
// Whether the client's own row in the merged list says it came through the web site.
extern const velplat::ProviderFamily<bool, QString> clienteDalSitoProvider;

} // namespace vl::conversations
