#pragma once
// How one studio-chat thread is addressed: an artist thread, the studio room or a host-studio
// thread, seen from the studio's side or from an artist's own portal. Everything here is pure:
// the provider key, the envelope conversation reference, the request paths and bodies, and
// which rows are the viewer's own.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

struct StudioChatAddress {
    QString artistId;
    std::optional<QString> hostStudioId;
    bool room = false;
    bool artistPortal = false;

    // The room flag, or the room id as artist id.
    bool isRoom() const;
    // The trimmed host id; empty in the room and when none was given.
    QString host() const;
    QString artist() const { return artistId.trimmed(); }
    // studioChatProviderKey of the thread; "__studio_room__" for the room.
    QString providerKey() const;
    // The envelope conversation reference of the thread.
    QString convRef() const;

    // Request paths (relative to the API base + "/dash"); ids go through apiPath.
    QString sendPath() const;
    QString sendMediaPath() const;

    // The text body: artist_id and host_studio_id outside the room, content, and with a reply
    // target its id and content.
    nlohmann::ordered_json textBody(const QString& content, const nlohmann::ordered_json* replyTo) const;
    // The media body: artist_id and host_studio_id outside the room, the base64 under
    // `base64Key` ("image_base64" or "audio_base64"), mime_type, and the reply keys when given.
    nlohmann::ordered_json mediaBody(const char* base64Key, const QByteArray& bytes, const QString& mimeType,
                                     const nlohmann::ordered_json* replyTo) const;

    bool operator==(const StudioChatAddress&) const = default;
};

// "studio-chat/" + "<host>::" when the trimmed host is not empty + the trimmed id.
QString convRefChatStudio(const QString& id, const std::optional<QString>& hostStudioId);

// The viewer's own rows: in the room and on the studio side of its own artist threads those of
// sender type "admin"; in the artist portal or a host-studio thread those of sender type "artist".
bool studioChatMessageIsMine(const StudioChatAddress& address, const nlohmann::ordered_json& row);

// Events after which an open studio thread reloads: "chat:message", "chat:update",
// "relay:pending" and "ws:aperto".
bool eventoRinfrescaChatStudio(const QString& type);

// Handoff requests of the thread's receiving side (the handoff id goes through apiPath).
QString handoffPreviewPath(const QString& handoffId);
QString handoffRespondPath(const QString& handoffId);

} // namespace vl::conversations
