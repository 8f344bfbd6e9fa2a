#pragma once
// Handing a client conversation to another artist on the back end: the artists a portal artist
// may pick from (the own studio's or a host studio's) and the three ways of telling the server
// the choice. Failures reach the caller unchanged.
//
//   auto repository = container.read(artistAssignmentRepositoryProvider);
//   co_await repository->relayToArtist(clientId, slug, alreadyPaid);

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {
class ApiClient;
}

namespace vl::conversations {

class ArtistAssignmentRepository {
public:
    explicit ArtistAssignmentRepository(std::shared_ptr<ApiClient> client);

    // GET the portal's studio artists (the host studio's when one is given): the answer's
    // "artists", empty when absent.
    QCoro::Task<nlohmann::ordered_json> fetchPortalArtists(std::optional<QString> hostStudioId);
    // PATCH the portal's reassign path of the client's booking with "target_artist_slug".
    QCoro::Task<> reassignBooking(QString clientId, QString artistSlug, std::optional<QString> hostStudioId);
    // PATCH "/chat/users/<client>/relay" with "artist_slug" and "already_paid".
    QCoro::Task<> relayToArtist(QString clientId, QString artistSlug, bool alreadyPaid);

private:
    std::shared_ptr<ApiClient> m_client;
};

// Built once from the application's client.
extern const velplat::Provider<std::shared_ptr<ArtistAssignmentRepository>> artistAssignmentRepositoryProvider;

} // namespace vl::conversations
