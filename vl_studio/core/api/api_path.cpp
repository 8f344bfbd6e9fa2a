#include "vl_studio/core/api/api_path.h"

#include <QUrl>

namespace vl {

QString apiSegment(const QString& segment)
{
    // Ids may arrive with stray blanks from a form or a list; a blank id names nothing.
    const QString trimmed = segment.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral(".") || trimmed == QStringLiteral(".."))
        throw ApiPathError("unusable path segment");
    return QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
}

QString apiPath(std::initializer_list<QString> segments)
{
    QString path;
    for (const QString& segment : segments)
        path += QLatin1Char('/') + apiSegment(segment);
    return path;
}

QString apiQueryComponent(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace vl
