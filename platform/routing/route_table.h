#pragma once
// The declared routes and the matching of a location against them.
//
//   RouteTable table({
//       Route{.path = "/login", .name = "login", .builder = buildLogin},
//       Route{.path = "/artist", .builder = buildArtist, .routes = {
//           Route{.path = "chat/:waUserId", .name = "artistChat", .builder = buildChat}}},
//       ShellRoute{.builder = buildShell, .routes = {
//           Route{.path = "/", .builder = buildOverview},
//           Route{.path = "/tools", .redirect = [](const RouteState&) -> std::optional<QString> {
//               return QStringLiteral("/agent/status"); }}}},
//   });
//
// Paths: a route with no path-carrying ancestor has an absolute path ("/login"); below a route
// with a path, a child's path is relative to it ("chat/:waUserId" under "/artist"). A shell has
// no path of its own, so its children keep the rule of the shell's position. A segment ":name"
// matches exactly one path segment and yields the path parameter "name". Literal segments
// compare case-sensitively with the decoded path.
//
// Matching walks the routes depth first in declaration order and takes the first route whose
// full pattern matches the whole path and that has a builder or a redirect; a route matching a
// prefix of the path offers its children.
//
// A malformed table (a bad path, a shell with a path, a duplicate name or parameter, a route
// with nothing to show) throws RouteError from the constructor.

#include "platform/routing/location.h"
#include "platform/routing/route_state.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace velplat {

// Builds the page of a route. The view takes ownership of the widget.
using PageBuilder = std::function<QWidget*(const RouteState&)>;
// Builds a shell once; `childArea` is the widget the shell must place in its layout: the pages
// of the shell's child routes are shown inside it. The view takes ownership of the shell.
using ShellBuilder = std::function<QWidget*(const RouteState&, QWidget* childArea)>;
// Returns another location to open instead, or nothing to let this one through.
using RouteRedirect = std::function<std::optional<QString>(const RouteState&)>;

// Members carry default initializers so designated initializers may leave any of them out.
struct Route {
    QString path{};
    // For namedLocation; unique within a table.
    QString name{};
    PageBuilder builder{};
    RouteRedirect redirect{};
    std::vector<Route> routes{};
    // Set through ShellRoute only.
    ShellBuilder shellBuilder{};

    bool isShell() const { return bool(shellBuilder); }
};

// A route with no path that wraps the pages of its child routes in a shell widget.
struct ShellRoute {
    ShellBuilder builder{};
    std::vector<Route> routes{};

    operator Route() const;
};

// One route of a match, outermost first.
struct RouteMatchStep {
    const Route* route = nullptr;
    // Path segments consumed up to and including this route.
    int consumed = 0;
    // The full pattern up to this route ("/artist/chat/:waUserId"); a shell repeats its parent's.
    QString pattern;
    // Path parameters up to and including this route.
    QMap<QString, QString> pathParameters;
};

struct RouteMatch {
    // From the outermost route (or shell) to the matched route.
    std::vector<RouteMatchStep> steps;

    const RouteMatchStep& leaf() const { return steps.back(); }
};

class RouteTable {
public:
    RouteTable();
    explicit RouteTable(std::vector<Route> routes);

    const std::vector<Route>& routes() const;

    std::optional<RouteMatch> match(const Location& location) const;

    // The location of the route called `name` with its parameters filled in and the query
    // appended, encoded. Throws RouteError for an unknown name, a missing parameter or a
    // parameter the route does not have.
    QString namedLocation(const QString& name, const QMap<QString, QString>& pathParameters = {},
                          const QueryItems& query = {}) const;

private:
    struct Data;
    std::shared_ptr<const Data> m_d;
};

} // namespace velplat
