#pragma once
// A location string as screens exchange it: "/clients/42/edit" or "/channels?canale=cloud".
//
// Parsing rules:
// - the text must start with '/'; anything else throws RouteError;
// - '%XX' escapes are decoded as UTF-8 in the path and the query; a bad escape, bytes that
//   are not UTF-8, or a control character (raw or decoded) throw RouteError;
// - '+' is a literal plus in the path and a space in the query (form encoding);
// - empty segments are dropped, so "//a/b/" is "/a/b"; "/" is the empty path;
// - query pairs are split on '&' and the first '='; empty pairs and empty keys are dropped;
//   a key without '=' has the empty value; a repeated key keeps every value in order;
// - a '#' fragment is dropped: screens never address one.
//
// toString() gives the canonical form: every segment and query part percent-encoded so that
// parsing it back gives the same segments and query items ("?flag" comes back as "?flag=").

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

namespace velplat {

// Query pairs in the order they appear.
using QueryItems = QList<std::pair<QString, QString>>;

class Location {
public:
    // The root location "/".
    Location() = default;

    // Throws RouteError on malformed text (see the rules above).
    static Location parse(const QString& text);

    // A location from decoded segments and query pairs. Empty segments are dropped; a control
    // character throws RouteError.
    static Location fromParts(const QStringList& segments, const QueryItems& query = {});

    // Decoded path segments, without empty ones.
    const QStringList& segments() const { return m_segments; }
    // The decoded path: "/" followed by the segments joined by '/'.
    QString path() const;
    const QueryItems& queryItems() const { return m_query; }
    // Each key with its last value.
    QMap<QString, QString> queryParameters() const;
    // Each key with all its values, in order.
    QMap<QString, QStringList> queryParametersAll() const;

    // The canonical, encoded location text.
    QString toString() const;
    // The encoded path alone, without the query.
    QString encodedPath() const;

    bool operator==(const Location& other) const = default;

private:
    QStringList m_segments;
    QueryItems m_query;
};

} // namespace velplat
