#pragma once
// The studio's internal chat keys its data by a chat key (a colleague's thread id, or the
// common room) that may carry the host studio of a guest artist: "<host>::<chat key>".

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

inline const QString kStudioRoomId = QStringLiteral("__studio_room__");

struct StudioChatScope {
    QString chatKey;
    std::optional<QString> hostStudioId;

    bool operator==(const StudioChatScope&) const = default;
};

// The trimmed chat key, prefixed with the trimmed host id and "::" when that is not empty.
QString studioChatProviderKey(const QString& chatKey, const std::optional<QString>& hostStudioId = std::nullopt);
// Exactly two non-empty parts around "::" give (chat key, host); anything else is a chat key.
StudioChatScope parseStudioChatProviderKey(const QString& providerKey);
// {"host_studio_id": trimmed id} when not empty, else an empty object.
nlohmann::ordered_json studioChatQueryParams(const std::optional<QString>& hostStudioId);
bool isStudioRoomId(const std::optional<QString>& id);

} // namespace vl
