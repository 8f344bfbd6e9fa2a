#pragma once
// The studio chat's road to the back end for what is not a text: photos and voice notes, and the
// answers to client handoffs. Texts go through InvioChatStudio (they carry an envelope).

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {
class ApiClient;
}

namespace vl::conversations {

struct StudioChatAddress;

class StudioChatRepository {
public:
    explicit StudioChatRepository(std::shared_ptr<ApiClient> client);

    // POST of a media body to the thread's media path.
    QCoro::Task<nlohmann::ordered_json> sendMedia(StudioChatAddress address, nlohmann::ordered_json body) const;
    // GET ".../handoff/<id>/preview", with host_studio_id when the host is not empty.
    QCoro::Task<> previewHandoff(QString handoffId, QString host) const;
    // POST ".../handoff/<id>/respond" with the action and host_studio_id when not empty. Accepting
    // books an appointment, so the client gives the request an idempotency key.
    QCoro::Task<nlohmann::ordered_json> respondHandoff(QString handoffId, QString action, QString host) const;

    // The API base followed by "/dash", for legacy media addresses.
    QString mediaBase() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

extern const velplat::Provider<std::shared_ptr<const StudioChatRepository>> studioChatRepositoryProvider;

} // namespace vl::conversations
