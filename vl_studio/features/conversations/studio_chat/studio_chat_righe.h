#pragma once
// What the studio chat reads from one row: its form (system note, handoff card, bubble), its
// time, its sender and the sender's colour and name, whether it matches a search, the day it
// belongs to, and the facts of a handoff. Pure functions over the row maps.

#include <QColor>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

// The row's media_type, lower-cased.
QString studioMediaType(const nlohmann::ordered_json& row);
// A copy of the row's metadata map, else an empty map.
nlohmann::ordered_json studioMeta(const nlohmann::ordered_json& row);
bool studioRowIsHandoff(const nlohmann::ordered_json& row);
// A system note that is not a handoff.
bool studioRowIsSystem(const nlohmann::ordered_json& row);
// The row's time as "HH:MM" in local time (a text without zone reads as UTC); empty when the
// created_at cannot be read.
QString studioRowTime(const nlohmann::ordered_json& row);
// The local calendar day of created_at; none when unreadable.
std::optional<QDate> studioRowDay(const nlohmann::ordered_json& row);
// True when both days are readable and differ.
bool studioChatIsDifferentDay(const nlohmann::ordered_json& previous, const nlohmann::ordered_json& current);
// "conversations.giorno_oggi" / "giorno_ieri", else "d MMMM" (this year) or "d MMMM y" in the
// date locale of the language; empty when the day is unreadable.
QString studioChatDateLabel(const nlohmann::ordered_json& row, const QDate& today, const QString& language);

// sender_id, else sender_type, as text.
QString studioSenderKey(const nlohmann::ordered_json& row);
// The room colour of a sender key: a stable hash into an eight-colour palette.
QColor studioRoomColorFor(const QString& key);
// The studio's own purple.
QColor studioPurple();
// The artist's display name, else name, else the key; the key while the list is not loaded
// (`artists` null); "conversations.studio_room_artist_fallback" for an empty key.
QString resolveArtistLabel(const QString& key, const nlohmann::ordered_json* artists);
// The header title of an artist thread on the studio side.
QString studioArtistTitle(const QString& artistId, const nlohmann::ordered_json* artists);

// `query` (trimmed, lower-cased) in content, reply_to_preview or the handoff snapshot.
bool studioMessageMatchesSearch(const nlohmann::ordered_json& row, const QString& query);

// The snapshot of a handoff (metadata.snapshot when a map, else the metadata itself).
nlohmann::ordered_json handoffSnapshot(const nlohmann::ordered_json& meta);
enum class HandoffStatus { pending, accepted, rejected, other };
HandoffStatus handoffStatus(const nlohmann::ordered_json& meta);
// The snapshot's wa_user_id, else the metadata's.
QString handoffClientId(const nlohmann::ordered_json& meta);
// A count of the snapshot: a number, else 0.
int handoffCount(const nlohmann::ordered_json& snapshot, const char* key);

// The user text of a failed handoff answer (without the "already resolved" refresh).
QString handoffRespondErrorText(const std::exception_ptr& error, bool* alreadyResolved = nullptr);

} // namespace vl::conversations
