#include "vl_studio/features/conversations/conversation_routes.h"

#include <QUrl>

namespace vl::conversations {

namespace {

QString hostSuffix(const QString& hostStudioId)
{
    const QString host = hostStudioId.trimmed();
    if (host.isEmpty())
        return {};
    return QStringLiteral("?host=") + QString::fromUtf8(QUrl::toPercentEncoding(host));
}

QString routeWith(const QString& id, bool artistPortal, const QString& hostStudioId,
                  const QString& portalPrefix, const QString& studioPrefix)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return artistPortal ? QStringLiteral("/artist") : QStringLiteral("/conversations");
    return (artistPortal ? portalPrefix : studioPrefix) + trimmed + hostSuffix(hostStudioId);
}

} // namespace

QString clientConversationRoute(const QString& clientId, bool artistPortal, const QString& hostStudioId)
{
    return routeWith(clientId, artistPortal, hostStudioId, QStringLiteral("/artist/chat/"),
                     QStringLiteral("/conversations/"));
}

QString studioConversationRoute(const QString& artistId, bool artistPortal, const QString& hostStudioId)
{
    return routeWith(artistId, artistPortal, hostStudioId, QStringLiteral("/artist/studio/"),
                     QStringLiteral("/conversations/studio/"));
}

} // namespace vl::conversations
