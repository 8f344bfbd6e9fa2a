#include "vl_studio/features/conversations/studio_chat/studio_chat_address.h"

#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/api/studio_chat_scope.h"
#include "vl_studio/features/conversations/conversation_records.h"

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

const QString kPrefisso = QStringLiteral("studio-chat/");

void mettiRisposta(Json& body, const Json* replyTo)
{
    if (!replyTo || !replyTo->is_object())
        return;
    const auto id = replyTo->find("id");
    body["reply_to_message_id"] = (id == replyTo->end()) ? Json() : *id;
    body["reply_to_preview"] = rigaTesto(*replyTo, "content").toStdString();
}

} // namespace

bool StudioChatAddress::isRoom() const
{
    return room || isStudioRoomId(artistId);
}

QString StudioChatAddress::host() const
{
    return isRoom() ? QString() : hostStudioId.value_or(QString()).trimmed();
}

QString StudioChatAddress::providerKey() const
{
    if (isRoom())
        return kStudioRoomId;
    return studioChatProviderKey(artistId, host());
}

QString StudioChatAddress::convRef() const
{
    if (isRoom())
        return kPrefisso + kStudioRoomId;
    return convRefChatStudio(artistId, host());
}

QString StudioChatAddress::sendPath() const
{
    return isRoom() ? QStringLiteral("/studio/chat/room/send") : QStringLiteral("/studio/chat/send");
}

QString StudioChatAddress::sendMediaPath() const
{
    return isRoom() ? QStringLiteral("/studio/chat/room/send-media") : QStringLiteral("/studio/chat/send-media");
}

Json StudioChatAddress::textBody(const QString& content, const Json* replyTo) const
{
    Json body = Json::object();
    if (!isRoom())
        body["artist_id"] = artist().toStdString();
    body["content"] = content.toStdString();
    if (!host().isEmpty())
        body["host_studio_id"] = host().toStdString();
    mettiRisposta(body, replyTo);
    return body;
}

Json StudioChatAddress::mediaBody(const char* base64Key, const QByteArray& bytes, const QString& mimeType,
                                  const Json* replyTo) const
{
    Json body = Json::object();
    if (!isRoom())
        body["artist_id"] = artist().toStdString();
    body[base64Key] = bytes.toBase64().toStdString();
    body["mime_type"] = mimeType.toStdString();
    if (!host().isEmpty())
        body["host_studio_id"] = host().toStdString();
    mettiRisposta(body, replyTo);
    return body;
}

QString convRefChatStudio(const QString& id, const std::optional<QString>& hostStudioId)
{
    const QString host = hostStudioId.value_or(QString()).trimmed();
    return kPrefisso + (host.isEmpty() ? QString() : host + QStringLiteral("::")) + id.trimmed();
}

bool studioChatMessageIsMine(const StudioChatAddress& address, const Json& row)
{
    const QString tipo = rigaTesto(row, "sender_type");
    if (address.isRoom())
        return tipo == QStringLiteral("admin");
    const bool latoArtista = address.artistPortal || !address.host().isEmpty();
    return tipo == (latoArtista ? QStringLiteral("artist") : QStringLiteral("admin"));
}

bool eventoRinfrescaChatStudio(const QString& type)
{
    return type == QStringLiteral("chat:message") || type == QStringLiteral("chat:update")
           || type == QStringLiteral("relay:pending") || type == QStringLiteral("ws:aperto");
}

QString handoffPreviewPath(const QString& handoffId)
{
    return apiPath({QStringLiteral("studio"), QStringLiteral("chat"), QStringLiteral("handoff"), handoffId,
                    QStringLiteral("preview")});
}

QString handoffRespondPath(const QString& handoffId)
{
    return apiPath({QStringLiteral("studio"), QStringLiteral("chat"), QStringLiteral("handoff"), handoffId,
                    QStringLiteral("respond")});
}

} // namespace vl::conversations
