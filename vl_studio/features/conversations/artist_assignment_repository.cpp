#include "vl_studio/features/conversations/artist_assignment_repository.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/bookings/portal_booking_scope.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

// Paths and bodies are built outside the coroutines (initializer lists inside them miscompile).
QString percorsoRelay(const QString& clientId)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("users"), IndirizzoCliente::segmento(clientId),
                    QStringLiteral("relay")});
}

Json corpoRiassegna(const QString& slug)
{
    return Json{{"target_artist_slug", slug.toStdString()}};
}

Json corpoRelay(const QString& slug, bool giaPagato)
{
    return Json{{"artist_slug", slug.toStdString()}, {"already_paid", giaPagato}};
}

Json artistiDi(const Json& risposta)
{
    if (!risposta.is_object())
        return Json::array();
    const auto artisti = risposta.find("artists");
    if (artisti == risposta.end() || artisti->is_null())
        return Json::array();
    if (!artisti->is_array())
        throw std::runtime_error("studio artists: \"artists\" is not a list");
    return *artisti;
}

} // namespace

ArtistAssignmentRepository::ArtistAssignmentRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<Json> ArtistAssignmentRepository::fetchPortalArtists(std::optional<QString> hostStudioId)
{
    const QString percorso = PortalBookingScope(hostStudioId).studioArtistsPath();
    const Json risposta = co_await m_client->get(percorso);
    co_return artistiDi(risposta);
}

QCoro::Task<> ArtistAssignmentRepository::reassignBooking(QString clientId, QString artistSlug,
                                                          std::optional<QString> hostStudioId)
{
    const QString percorso = PortalBookingScope(hostStudioId).bookingReassignPath(clientId);
    co_await m_client->patch(percorso, corpoRiassegna(artistSlug));
}

QCoro::Task<> ArtistAssignmentRepository::relayToArtist(QString clientId, QString artistSlug, bool alreadyPaid)
{
    co_await m_client->patch(percorsoRelay(clientId), corpoRelay(artistSlug, alreadyPaid));
}

const velplat::Provider<std::shared_ptr<ArtistAssignmentRepository>> artistAssignmentRepositoryProvider(
    QStringLiteral("artist_assignment_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ArtistAssignmentRepository>(ref.read(apiClientProvider)); });

} // namespace vl::conversations
