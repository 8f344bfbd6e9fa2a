#pragma once
// The channels feature's one way to the back end. Only the reads that the channel providers
// use so far are here; every call goes to the back end (no cache).
//
//   auto repo = container.read(vl::channelsRepositoryProvider);
//   const auto drive = co_await repo->getGoogleDriveStato();

#include "vl_studio/core/api/api_client.h"

#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace vl::channels {

class ChannelsRepository {
public:
    explicit ChannelsRepository(std::shared_ptr<ApiClient> client);

    // GET "/channels/google/drive": the Drive backup place as the back end reports it.
    // Failures propagate.
    QCoro::Task<nlohmann::ordered_json> getGoogleDriveStato() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

// Made once, with the application's ApiClient read when first used.
extern const velplat::Provider<std::shared_ptr<ChannelsRepository>> channelsRepositoryProvider;

} // namespace vl::channels
