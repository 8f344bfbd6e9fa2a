#pragma once
// One HTTP exchange as plain values: what is sent and what came back. No business rules.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <optional>

namespace velplat {

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// The first value of header `name` (compared without case), or nothing.
std::optional<QByteArray> firstHeader(const HttpHeaderList& headers, const QByteArray& name);
// Replaces every value of `name` (compared without case) by one value.
void setHeader(HttpHeaderList& headers, const QByteArray& name, const QByteArray& value);
void removeHeader(HttpHeaderList& headers, const QByteArray& name);

// Each phase has its own limit: reaching the server, writing the request, and waiting for the
// answer (measured again after every received chunk, so long downloads that keep flowing live).
struct HttpTimeouts {
    std::chrono::milliseconds connect{20000};
    std::chrono::milliseconds send{90000};
    std::chrono::milliseconds receive{90000};
};

enum class HttpRedirects {
    None,
    // Only within the same scheme, host and port: a redirect never carries our headers away.
    SameOrigin,
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaderList headers;
    QByteArray body;
    HttpTimeouts timeouts;
    HttpRedirects redirects = HttpRedirects::SameOrigin;
    // When set, an answer whose body grows past this many bytes (or announces more) is cut off
    // and fails with HttpTransportKind::TooLarge.
    std::optional<qint64> maxBodyBytes;
};

// Any status, 2xx or not: the caller decides what a status means.
struct HttpResponse {
    int status = 0;
    HttpHeaderList headers;
    QByteArray body;

    std::optional<QByteArray> header(const QByteArray& name) const { return firstHeader(headers, name); }
};

} // namespace velplat
