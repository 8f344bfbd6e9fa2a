#pragma once
// The one way to make a ClientHttp in the studio: httpConGuardia puts the demo's guard first,
// so while the guided demo is on none of these clients reaches the network.
//
//   auto client = vl::httpConGuardia({.base = QUrl(QStringLiteral("https://updates.example"))});
//   const velplat::HttpResponse answer = co_await client->send(client->request("GET", QUrl("manifest.json")));

#include "platform/http/client_http.h"

#include <memory>

namespace vl {

// The code (error and message) of a request refused because the demo is on.
inline const QString kProvaSoloNelTuoStudio = QStringLiteral("prova_solo_nel_tuo_studio");

// While the demo is on, refuses every request as cancelled with kProvaSoloNelTuoStudio (as
// error and message), before anything leaves; while it is off, passes every request on.
class GuardiaDellaProva final : public InterceptoreHttp {
public:
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, ProssimoHttp next) override;
};

// A new client with these options and a GuardiaDellaProva at position 0.
std::unique_ptr<ClientHttp> httpConGuardia(OpzioniHttp opzioni = {});

} // namespace vl
