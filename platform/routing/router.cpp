#include "platform/routing/router.h"

#include "platform/routing/route_error.h"

#include <QDebug>
#include <QLabel>
#include <QScopedValueRollback>

namespace velplat {

namespace {

QWidget* defaultErrorPage(const RouteState& state)
{
    auto* label = new QLabel(state.errorMessage());
    label->setObjectName(QStringLiteral("vel_route_error"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Whether `target` names the same location as the canonical `current`.
bool sameLocation(const QString& target, const QString& current)
{
    try {
        return Location::parse(target).toString() == current;
    } catch (const RouteError&) {
        return false;
    }
}

// The path of a location text without its query, which may carry codes that must not be logged.
QString pathForLog(const QString& location)
{
    return location.section(QLatin1Char('?'), 0, 0);
}

// A short name of the failure for the log; the message itself may quote whole locations.
QString errorKind(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RedirectLoopError&) {
        return QStringLiteral("redirect loop");
    } catch (const RouteNotFoundError&) {
        return QStringLiteral("no route");
    } catch (const RouteError&) {
        return QStringLiteral("route error");
    } catch (...) {
        return QStringLiteral("a redirect failed");
    }
}

} // namespace

Router::Router(RouteTable routes, QObject* parent)
    : QObject(parent)
    , m_routes(std::move(routes))
    , m_errorBuilder(defaultErrorPage)
{
}

Router::~Router() = default;

void Router::setRedirect(RouteRedirect redirect)
{
    m_redirect = std::move(redirect);
}

void Router::setErrorBuilder(PageBuilder builder)
{
    m_errorBuilder = builder ? std::move(builder) : PageBuilder(defaultErrorPage);
}

void Router::setRedirectLimit(int limit)
{
    m_redirectLimit = std::max(0, limit);
}

RouteState Router::stateFor(const Location& location, const RouteMatch* match, int stepIndex, const std::any& extra) const
{
    RouteState state;
    state.location = location.toString();
    state.path = location.path();
    state.queryParameters = location.queryParameters();
    state.queryParametersAll = location.queryParametersAll();
    state.extra = extra;
    if (match && stepIndex >= 0) {
        const RouteMatchStep& step = match->steps.at(stepIndex);
        state.matchedPattern = step.pattern;
        state.name = step.route->name;
        state.pathParameters = step.pathParameters;
    }
    return state;
}

RouterPage Router::errorPage(const QString& location, std::exception_ptr error, const std::any& extra) const
{
    RouterPage page;
    page.location = location;
    try {
        page.state = stateFor(Location::parse(location), nullptr, -1, extra);
    } catch (const RouteError&) {
        page.state.location = location;
        page.state.extra = extra;
    }
    page.state.error = error;
    qWarning().noquote() << "[routing] cannot open" << pathForLog(location) << "-" << errorKind(error);
    return page;
}

std::vector<RouterPage> Router::resolve(const QString& requested, const std::any& extra)
{
    const QScopedValueRollback resolving(m_resolving, true);
    QStringList chain;
    QString current = requested;
    for (;;) {
        Location location;
        try {
            location = Location::parse(current);
        } catch (const RouteError&) {
            return {errorPage(current, std::current_exception(), extra)};
        }
        const QString key = location.toString();
        if (chain.contains(key)) {
            chain.append(key);
            return {errorPage(chain.first(), std::make_exception_ptr(RedirectLoopError(chain, m_redirectLimit, false)), extra)};
        }
        chain.append(key);

        const std::optional<RouteMatch> match = m_routes.match(location);
        const int leaf = match ? int(match->steps.size()) - 1 : -1;
        const RouteState state = stateFor(location, match ? &*match : nullptr, leaf, extra);

        std::optional<QString> next;
        try {
            if (m_redirect)
                next = m_redirect(state);
            if (next && sameLocation(*next, key))
                next.reset();
            for (int i = 0; match && !next && i <= leaf; ++i) {
                const Route* route = match->steps.at(i).route;
                if (route->redirect)
                    next = route->redirect(state);
                if (next && sameLocation(*next, key))
                    next.reset();
            }
        } catch (...) {
            return {errorPage(key, std::current_exception(), extra)};
        }
        if (next) {
            if (chain.size() > m_redirectLimit) {
                chain.append(*next);
                return {errorPage(chain.first(), std::make_exception_ptr(RedirectLoopError(chain, m_redirectLimit, true)), extra)};
            }
            current = *next;
            continue;
        }
        if (!match)
            return {errorPage(key, std::make_exception_ptr(RouteNotFoundError(key)), extra)};
        if (!match->leaf().route->builder) {
            const auto error = RouteError(QStringLiteral("route \"%1\" has no page").arg(match->leaf().pattern));
            return {errorPage(key, std::make_exception_ptr(error), extra)};
        }

        std::vector<RouterPage> pages;
        std::vector<const Route*> shells;
        for (int i = 0; i <= leaf; ++i) {
            const RouteMatchStep& step = match->steps.at(i);
            if (step.route->isShell()) {
                shells.push_back(step.route);
                continue;
            }
            if (!step.route->builder)
                continue;
            RouterPage page;
            page.route = step.route;
            page.shells = shells;
            if (i == leaf) {
                page.state = state;
            } else {
                // A parent page stands at its own location, as if opened by itself.
                const Location own = Location::fromParts(location.segments().mid(0, step.consumed));
                page.state = stateFor(own, &*match, i, {});
            }
            page.location = page.state.location;
            pages.push_back(std::move(page));
        }
        return pages;
    }
}

void Router::setPages(std::vector<RouterPage> pages)
{
    const QString before = currentLocation();
    m_pages = std::move(pages);
    Q_EMIT stackChanged();
    const QString after = currentLocation();
    if (after != before)
        Q_EMIT locationChanged(after);
}

namespace {

void refuseWhileResolving(bool resolving)
{
    // A redirect must only compute a location; navigating from inside one would reorder the
    // stack under the navigation that runs it.
    if (resolving)
        throw RouteError(QStringLiteral("navigation from inside a redirect"));
}

} // namespace

void Router::go(const QString& location, std::any extra)
{
    refuseWhileResolving(m_resolving);
    setPages(resolve(location, extra));
}

void Router::push(const QString& location, std::any extra)
{
    putOnTop(location, std::move(extra), false);
}

void Router::replace(const QString& location, std::any extra)
{
    putOnTop(location, std::move(extra), true);
}

void Router::putOnTop(const QString& location, std::any extra, bool replaceTop)
{
    refuseWhileResolving(m_resolving);
    std::vector<RouterPage> resolved = resolve(location, extra);
    if (m_pages.empty()) {
        setPages(std::move(resolved));
        return;
    }
    std::vector<RouterPage> pages = m_pages;
    if (replaceTop)
        pages.back() = std::move(resolved.back());
    else
        pages.push_back(std::move(resolved.back()));
    setPages(std::move(pages));
}

bool Router::pop()
{
    refuseWhileResolving(m_resolving);
    if (!canPop())
        return false;
    std::vector<RouterPage> pages = m_pages;
    pages.pop_back();
    setPages(std::move(pages));
    return true;
}

void Router::refresh()
{
    refuseWhileResolving(m_resolving);
    if (m_pages.empty())
        return;
    const RouterPage& top = m_pages.back();
    std::vector<RouterPage> resolved = resolve(top.location, top.state.extra);
    const RouterPage& again = resolved.back();
    if (again.location == top.location && again.route == top.route)
        return;
    setPages(std::move(resolved));
}

QString Router::currentLocation() const
{
    return m_pages.empty() ? QString() : m_pages.back().location;
}

RouteState Router::currentState() const
{
    return m_pages.empty() ? RouteState() : m_pages.back().state;
}

QStringList Router::stack() const
{
    QStringList locations;
    for (const RouterPage& page : m_pages)
        locations.append(page.location);
    return locations;
}

QString Router::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                              const QueryItems& query) const
{
    return m_routes.namedLocation(name, pathParameters, query);
}

QWidget* Router::rootNavigatorHost() const
{
    return m_view ? m_view->window() : nullptr;
}

} // namespace velplat

#include "moc_router.cpp"
