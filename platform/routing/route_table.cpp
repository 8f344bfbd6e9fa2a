#include "platform/routing/route_table.h"

#include "platform/routing/route_error.h"

#include <QSet>

namespace velplat {

ShellRoute::operator Route() const
{
    Route route;
    route.routes = routes;
    route.shellBuilder = builder;
    return route;
}

namespace {

QStringList patternSegments(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isParameter(const QString& segment)
{
    return segment.startsWith(QLatin1Char(':'));
}

QString joinPattern(const QString& parent, const QStringList& own)
{
    QStringList all = patternSegments(parent);
    all.append(own);
    return QLatin1Char('/') + all.join(QLatin1Char('/'));
}

} // namespace

struct RouteTable::Data {
    std::vector<Route> routes;
    // Name -> full pattern segments.
    QMap<QString, QStringList> named;

    // `parentPattern` is empty when no ancestor carries a path.
    void check(const std::vector<Route>& level, const QString& parentPattern, const QSet<QString>& parameters)
    {
        const bool absolute = parentPattern.isEmpty();
        for (const Route& route : level) {
            if (route.isShell()) {
                if (!route.path.isEmpty() || !route.name.isEmpty() || route.builder || route.redirect)
                    throw RouteError(QStringLiteral("a shell route has no path, name, page or redirect of its own"));
                if (route.routes.empty())
                    throw RouteError(QStringLiteral("a shell route needs child routes"));
                check(route.routes, parentPattern, parameters);
                continue;
            }
            if (route.path.isEmpty())
                throw RouteError(QStringLiteral("a route needs a path"));
            if (absolute != route.path.startsWith(QLatin1Char('/')))
                throw RouteError(absolute
                                     ? QStringLiteral("top-level route path \"%1\" must start with '/'").arg(route.path)
                                     : QStringLiteral("child route path \"%1\" under \"%2\" must be relative")
                                           .arg(route.path, parentPattern));
            if (!route.builder && !route.redirect && route.routes.empty())
                throw RouteError(QStringLiteral("route \"%1\" has no page, redirect or child routes").arg(route.path));
            const QStringList own = patternSegments(route.path);
            QSet<QString> chainParameters = parameters;
            for (const QString& segment : own) {
                if (segment.contains(QLatin1Char('?')) || segment.contains(QLatin1Char('#')))
                    throw RouteError(QStringLiteral("route path \"%1\" holds a query or fragment").arg(route.path));
                if (!isParameter(segment))
                    continue;
                const QString name = segment.mid(1);
                if (name.isEmpty())
                    throw RouteError(QStringLiteral("route path \"%1\" has a parameter without a name").arg(route.path));
                if (chainParameters.contains(name))
                    throw RouteError(QStringLiteral("route path \"%1\" repeats the parameter \"%2\"").arg(route.path, name));
                chainParameters.insert(name);
            }
            const QString full = joinPattern(parentPattern, own);
            if (!route.name.isEmpty()) {
                if (named.contains(route.name))
                    throw RouteError(QStringLiteral("two routes are named \"%1\"").arg(route.name));
                named.insert(route.name, patternSegments(full));
            }
            check(route.routes, full, chainParameters);
        }
    }

    // `parent` is a copy: `steps` grows while it is in use.
    bool matchLevel(const std::vector<Route>& level, const QStringList& segments, int position,
                    const RouteMatchStep parent, std::vector<RouteMatchStep>& steps) const
    {
        for (const Route& route : level) {
            if (route.isShell()) {
                steps.push_back({&route, position, parent.pattern, parent.pathParameters});
                if (matchLevel(route.routes, segments, position, steps.back(), steps))
                    return true;
                steps.pop_back();
                continue;
            }
            const QStringList own = patternSegments(route.path);
            if (position + own.size() > segments.size())
                continue;
            RouteMatchStep step{&route, int(position + own.size()), joinPattern(parent.pattern, own),
                                parent.pathParameters};
            bool matches = true;
            for (qsizetype i = 0; i < own.size() && matches; ++i) {
                const QString& actual = segments.at(position + i);
                if (isParameter(own.at(i)))
                    step.pathParameters.insert(own.at(i).mid(1), actual);
                else
                    matches = own.at(i) == actual;
            }
            if (!matches)
                continue;
            steps.push_back(step);
            if (step.consumed == segments.size() && (route.builder || route.redirect))
                return true;
            if (matchLevel(route.routes, segments, step.consumed, steps.back(), steps))
                return true;
            steps.pop_back();
        }
        return false;
    }
};

RouteTable::RouteTable()
    : RouteTable(std::vector<Route>{})
{
}

RouteTable::RouteTable(std::vector<Route> routes)
{
    auto data = std::make_shared<Data>();
    data->routes = std::move(routes);
    data->check(data->routes, QString(), {});
    m_d = std::move(data);
}

const std::vector<Route>& RouteTable::routes() const
{
    return m_d->routes;
}

std::optional<RouteMatch> RouteTable::match(const Location& location) const
{
    RouteMatch match;
    const RouteMatchStep root;
    if (!m_d->matchLevel(m_d->routes, location.segments(), 0, root, match.steps))
        return std::nullopt;
    return match;
}

QString RouteTable::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                                  const QueryItems& query) const
{
    const auto found = m_d->named.constFind(name);
    if (found == m_d->named.constEnd())
        throw RouteError(QStringLiteral("no route is named \"%1\"").arg(name));
    QStringList segments;
    QSet<QString> used;
    for (const QString& segment : *found) {
        if (!isParameter(segment)) {
            segments.append(segment);
            continue;
        }
        const QString parameter = segment.mid(1);
        const QString value = pathParameters.value(parameter);
        if (value.isEmpty())
            throw RouteError(QStringLiteral("route \"%1\" needs the parameter \"%2\"").arg(name, parameter));
        segments.append(value);
        used.insert(parameter);
    }
    for (auto it = pathParameters.constBegin(); it != pathParameters.constEnd(); ++it) {
        if (!used.contains(it.key()))
            throw RouteError(QStringLiteral("route \"%1\" has no parameter \"%2\"").arg(name, it.key()));
    }
    return Location::fromParts(segments, query).toString();
}

} // namespace velplat
