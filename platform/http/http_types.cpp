#include "platform/http/http_types.h"

namespace velplat {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QByteArray> firstHeader(const HttpHeaderList& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return std::nullopt;
}

void setHeader(HttpHeaderList& headers, const QByteArray& name, const QByteArray& value)
{
    removeHeader(headers, name);
    headers.append({name, value});
}

void removeHeader(HttpHeaderList& headers, const QByteArray& name)
{
    headers.removeIf([&name](const QPair<QByteArray, QByteArray>& header) { return sameName(header.first, name); });
}

} // namespace velplat
