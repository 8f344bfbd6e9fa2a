#pragma once
// Conversation and message rows travel as the JSON objects the back end sends. These are the
// tolerant reading rules every reader of a row applies, the identity of a conversation and the
// channel tabs of the list. Pure functions: no state, no input or output.

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

// The member `chiave` of `riga` as text: a string as it is, a number or boolean written out;
// empty when `riga` is not an object or the member is absent or null.
QString rigaTesto(const nlohmann::ordered_json& riga, const char* chiave);

// Whether the member is present and not null.
bool rigaHa(const nlohmann::ordered_json& riga, const char* chiave);

// True only when the member is the boolean true.
bool rigaFlag(const nlohmann::ordered_json& riga, const char* chiave);

// The member when it is an object; null otherwise (absent, null, another type).
const nlohmann::ordered_json& rigaMappa(const nlohmann::ordered_json& riga, const char* chiave);

// "<host>::<client>" when the row names a host studio, else the bare client id.
QString conversationDedupeKey(const nlohmann::ordered_json& riga);

// The lenient time form of list patches: a run of 11 or more digits counts milliseconds since
// 1970 (UTC); anything else follows parseChatTimestamp. None for empty or unreadable text.
std::optional<QDateTime> oraSicura(const QString& testo);

// Starred when "starred" is true, 1, "1" or "true" in any letter case; false for a non-object.
bool velConversationStarred(const nlohmann::ordered_json& riga);

// A copy of the row of `clientId` in `righe`: with a host, the row of that host; without one,
// the studio's own row, else the first row of that client. None when nothing matches.
std::optional<nlohmann::ordered_json> findConversationInList(const nlohmann::ordered_json* righe,
                                                             const QString& clientId,
                                                             const QString& hostStudioId = {});

// The tabs of the conversation list, in their order.
enum class ConversationsChannelTab { whatsapp = 0, instagram = 1, friends = 2, studio = 3 };

// The tab at `indice`, clamped to the four tabs.
ConversationsChannelTab channelTabFromIndex(int indice);

} // namespace vl::conversations
