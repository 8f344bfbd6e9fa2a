#include "vl_studio/features/conversations/studio_chat/studio_chat_repository.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_address.h"

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

ApiQuery queryDellOspite(const QString& host)
{
    ApiQuery query;
    if (!host.trimmed().isEmpty())
        query.append(qMakePair(QStringLiteral("host_studio_id"), host.trimmed()));
    return query;
}

Json corpoRisposta(const QString& action, const QString& host)
{
    Json body = Json::object();
    body["action"] = action.toStdString();
    if (!host.trimmed().isEmpty())
        body["host_studio_id"] = host.trimmed().toStdString();
    return body;
}

} // namespace

StudioChatRepository::StudioChatRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<Json> StudioChatRepository::sendMedia(StudioChatAddress address, Json body) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const Json risposta = co_await client->post(address.sendMediaPath(), std::move(body));
    co_return risposta;
}

QCoro::Task<> StudioChatRepository::previewHandoff(QString handoffId, QString host) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString path = handoffPreviewPath(handoffId);
    co_await client->get(path, queryDellOspite(host));
}

QCoro::Task<Json> StudioChatRepository::respondHandoff(QString handoffId, QString action, QString host) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString path = handoffRespondPath(handoffId);
    const Json risposta = co_await client->post(path, corpoRisposta(action, host));
    co_return risposta;
}

QString StudioChatRepository::mediaBase() const
{
    return m_client->baseUrl() + QStringLiteral("/dash");
}

const velplat::Provider<std::shared_ptr<const StudioChatRepository>> studioChatRepositoryProvider(
    QStringLiteral("studio_chat_repository"),
    [](velplat::Ref& ref) { return std::make_shared<const StudioChatRepository>(ref.read(apiClientProvider)); });

} // namespace vl::conversations
