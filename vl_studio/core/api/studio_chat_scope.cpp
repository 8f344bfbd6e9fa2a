#include "vl_studio/core/api/studio_chat_scope.h"

#include <QStringList>

namespace vl {

namespace {
const QString kSeparatore = QStringLiteral("::");
}

QString studioChatProviderKey(const QString& chatKey, const std::optional<QString>& hostStudioId)
{
    const QString host = hostStudioId.value_or(QString()).trimmed();
    const QString key = chatKey.trimmed();
    return host.isEmpty() ? key : host + kSeparatore + key;
}

StudioChatScope parseStudioChatProviderKey(const QString& providerKey)
{
    const QStringList parts = providerKey.split(kSeparatore);
    if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
        return {parts[1], parts[0]};
    return {providerKey, std::nullopt};
}

nlohmann::ordered_json studioChatQueryParams(const std::optional<QString>& hostStudioId)
{
    const QString host = hostStudioId.value_or(QString()).trimmed();
    if (host.isEmpty())
        return nlohmann::ordered_json::object();
    return {{"host_studio_id", host.toStdString()}};
}

bool isStudioRoomId(const std::optional<QString>& id)
{
    return id && id->trimmed() == kStudioRoomId;
}

} // namespace vl
