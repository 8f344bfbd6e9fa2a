#pragma once
// The failures of the routing layer. Navigation itself never throws: these reach the error
// page through RouteState::error. Parsing a location and building a named location throw.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velplat {

// A malformed location, a broken route table or a bad named-location request.
class RouteError : public std::runtime_error {
public:
    explicit RouteError(const QString& message);
};

// No route matches the location's path.
class RouteNotFoundError : public RouteError {
public:
    explicit RouteNotFoundError(const QString& location);

    QString location() const { return m_location; }

private:
    QString m_location;
};

// A chain of redirects came back to a location it had already visited, or grew past the
// limit. chain() holds the locations in the order they were opened.
class RedirectLoopError : public RouteError {
public:
    RedirectLoopError(const QStringList& chain, int limit, bool limitReached);

    QStringList chain() const { return m_chain; }

private:
    QStringList m_chain;
};

} // namespace velplat
