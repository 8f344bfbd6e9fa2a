#pragma once
// The recency order of conversation lists: newest last activity ("last_ts") first, rows
// without a readable time after all rows with one, ties by client id (else artist id)
// ascending. Every list of conversations or studio-chat entries is sorted with it.
//
//   vl::sortConversationsByRecency(rows);   // in place

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

// A chat timestamp as a UTC instant, or none. Accepted: "YYYY-MM-DD HH:MM[:SS[.fff]]" read as
// UTC (a zone after that shape makes it unreadable), an ISO date-time ending in "Z" or in an
// offset "+HH:MM", and an ISO date-time without zone read as UTC. A bare date has no time.
std::optional<QDateTime> parseChatTimestamp(const QString& testo);

// The instant of parseChatTimestamp in milliseconds since 1970 (UTC), for a JSON value (a
// non-text value through its textual form). The common shapes are read without building a
// QDateTime, for sorting and merging thousands of rows.
std::optional<qint64> chatTimestampMs(const nlohmann::ordered_json& valore);

// Negative when `a` comes first, positive when `b` does, 0 when the order is undefined (equal
// times and equal ids). An element that is not an object counts as an empty object.
int compareChatRecencyDesc(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

// Sorts a list of rows in place with compareChatRecencyDesc; anything but a list is left alone.
void sortConversationsByRecency(nlohmann::ordered_json& righe);

} // namespace vl::conversations
