#pragma once
// What a builder or a redirect is told about the location being opened.

#include <QMap>
#include <QString>
#include <QStringList>

#include <any>
#include <exception>

namespace velplat {

struct RouteState {
    // The canonical location text ("/clients/42/edit?tab=notes").
    QString location;
    // The decoded path ("/clients/42/edit").
    QString path;
    // The full pattern of the matched route ("/clients/:id/edit"); empty when nothing matched.
    QString matchedPattern;
    // The matched route's name; empty when it has none or nothing matched.
    QString name;
    QMap<QString, QString> pathParameters;
    // Each query key with its last value; queryParametersAll keeps every value.
    QMap<QString, QString> queryParameters;
    QMap<QString, QStringList> queryParametersAll;
    // The value handed to go / push / replace with this location, if any.
    std::any extra;
    // Set only for the error page: RouteNotFoundError, RedirectLoopError, RouteError or what a
    // redirect or builder threw.
    std::exception_ptr error;

    // The error's what() text, or empty when there is no error.
    QString errorMessage() const;
};

} // namespace velplat
