#pragma once
// Locations of a client's conversation and of a studio-chat thread, for every screen and
// notification that opens one.

#include <QString>

#include <optional>

namespace vl::conversations {

// "/conversations/<id>" (or "/artist/chat/<id>" in the artist portal), with "?host=<encoded>"
// when a host studio is named. A blank id gives the list: "/conversations" or "/artist".
// The id goes in trimmed and as it is: it names a route of this application, not a request.
QString clientConversationRoute(const QString& clientId, bool artistPortal = false,
                                const QString& hostStudioId = {});

// The same for a studio-chat thread: "/conversations/studio/<artist>" or "/artist/studio/<artist>".
QString studioConversationRoute(const QString& artistId, bool artistPortal,
                                const QString& hostStudioId = {});

// The chat key of the client conversation a location shows: the client's id, followed by
// ":host:<id>" when a host studio is named, as the chat's notifications are keyed. None for any
// other location (the list, a studio-chat thread, another section).
std::optional<QString> chatKeyOfRoute(const QString& location);

} // namespace vl::conversations
