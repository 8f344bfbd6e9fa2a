#pragma once
// Sends one request through a QNetworkAccessManager as an awaitable, with a time limit per
// phase (connect, send, receive) and cancellation. Every HTTP status is an answer; only a
// missing answer throws HttpTransportError.
//
//   velplat::HttpRequest request;
//   request.url = QUrl(QStringLiteral("https://host/a"));
//   const velplat::HttpResponse response = co_await velplat::sendHttp(network, request, token);
//
// `network` must outlive the request. Call on the thread that owns `network`.

#include "platform/http/http_cancel_token.h"
#include "platform/http/http_transport_error.h"
#include "platform/http/http_types.h"

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace velplat {

QCoro::Task<HttpResponse> sendHttp(QNetworkAccessManager& network, HttpRequest request,
                                   HttpCancelToken cancel = HttpCancelToken());

} // namespace velplat
