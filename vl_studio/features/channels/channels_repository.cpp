#include "vl_studio/features/channels/channels_repository.h"

#include "vl_studio/core/api/api_client_provider.h"

namespace vl::channels {

ChannelsRepository::ChannelsRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<nlohmann::ordered_json> ChannelsRepository::getGoogleDriveStato() const
{
    // The client outlives this call even if the repository goes: the task holds its own copy.
    const std::shared_ptr<ApiClient> client = m_client;
    co_return co_await client->get(QStringLiteral("/channels/google/drive"));
}

const velplat::Provider<std::shared_ptr<ChannelsRepository>> channelsRepositoryProvider(
    QStringLiteral("channels_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ChannelsRepository>(ref.read(apiClientProvider)); });

} // namespace vl::channels
