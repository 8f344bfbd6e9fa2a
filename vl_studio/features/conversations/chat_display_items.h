#pragma once
// The entries of a thread's message list: photos sent one after another by the same sender
// within two minutes become one album, every other row stands alone.

#include "vl_studio/features/conversations/chat_media.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace vl::conversations {

struct ChatDisplayItem {
    std::vector<nlohmann::ordered_json> messages; // in thread order, never empty

    bool isAlbum() const { return messages.size() > 1; }
    const nlohmann::ordered_json& first() const { return messages.front(); }
    const nlohmann::ordered_json& last() const { return messages.back(); }
};

std::vector<ChatDisplayItem> raggruppaAlbumFoto(const nlohmann::ordered_json& righe);
bool albumIsImageRow(const nlohmann::ordered_json& riga);
// The row the album's bubble is built from: the last, marked failed when an earlier photo failed.
nlohmann::ordered_json albumCover(const std::vector<nlohmann::ordered_json>& righe);
std::vector<ChatMediaSource> albumSources(const std::vector<nlohmann::ordered_json>& righe, const QString& apiBase);
// "reactions" as a list, also from its JSON text; an empty list otherwise.
nlohmann::ordered_json albumReactionsOf(const nlohmann::ordered_json& riga);

} // namespace vl::conversations
