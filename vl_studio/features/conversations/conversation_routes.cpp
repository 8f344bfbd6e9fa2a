#include "vl_studio/features/conversations/conversation_routes.h"

#include "platform/routing/location.h"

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

std::optional<QString> chatKeyOfRoute(const QString& location)
{
    const velplat::Location parsed = velplat::Location::parse(location);
    const QString path = parsed.path();
    QString id;
    for (const QString& prefix : {QStringLiteral("/conversations/"), QStringLiteral("/artist/chat/")}) {
        if (path.startsWith(prefix))
            id = path.mid(prefix.size());
    }
    // "studio/<artist>" is a studio-chat thread, not a client's conversation.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return std::nullopt;
    id = id.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    const QString host = parsed.queryParameters().value(QStringLiteral("host")).trimmed();
    return host.isEmpty() ? id : id + QStringLiteral(":host:") + host;
}

} // namespace vl::conversations
