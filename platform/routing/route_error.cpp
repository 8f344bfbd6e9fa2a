#include "platform/routing/route_error.h"

namespace velplat {

RouteError::RouteError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

RouteNotFoundError::RouteNotFoundError(const QString& location)
    : RouteError(QStringLiteral("no route for \"%1\"").arg(location))
    , m_location(location)
{
}

RedirectLoopError::RedirectLoopError(const QStringList& chain, int limit, bool limitReached)
    : RouteError(limitReached
                     ? QStringLiteral("too many redirects (limit %1): %2").arg(limit).arg(chain.join(QStringLiteral(" -> ")))
                     : QStringLiteral("redirect loop: %1").arg(chain.join(QStringLiteral(" -> "))))
    , m_chain(chain)
{
}

} // namespace velplat
