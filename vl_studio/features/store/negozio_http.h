#pragma once
// What every client of the shop portal shares: how its HTTP client is made, how the shop's
// token rides on a request and how an answer becomes a result or a RifiutoNegozio.
//
//   auto client = vl::clientNegozio(std::chrono::seconds(30));
//   velplat::HttpRequest request = vl::richiestaNegozio(*client, base, "GET", "/dash/negozio/io");
//   vl::conGettone(request, gettone);
//   const auto corpo = vl::corpoNegozio(co_await client->send(std::move(request)), {});
//
// The requests go to the back end's base address (the one ApiClient holds, without "/dash"),
// so paths are written in full. UI thread only.

#include "vl_studio/core/demo/http_con_guardia.h"

#include "platform/http/http_types.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace vl::store {

// Where a client reads a refusal: its code ("error", or "code" first) and its field list.
struct LetturaRifiuto {
    bool codiceDaCode = false;
    bool conCampi = true;
};

// A demo-guarded client: 20 s to connect, `ricezione` to receive, "Content-Type:
// application/json" on every request; every status comes back as an answer.
std::unique_ptr<ClientHttp> clientNegozio(std::chrono::milliseconds ricezione);

// A request for `base` followed by `percorso` ("/dash/negozio/..."), with the client's limits.
velplat::HttpRequest richiestaNegozio(const ClientHttp& client, const QString& base, const QByteArray& metodo,
                                      const QString& percorso);
// Puts a JSON object in the body.
void conCorpo(velplat::HttpRequest& request, const nlohmann::ordered_json& corpo);
// The shop's identity: exactly "Authorization: Bearer <gettone>" (an empty token still sends it).
void conGettone(velplat::HttpRequest& request, const QString& gettone);

// The answer rule: a 2xx status with "ok" the boolean true gives the body (an object);
// anything else throws RifiutoNegozio with the body's code, else "accesso_richiesto" for a
// 401 and "non_disponibile" for any other status. A body that is not a JSON object counts as {}.
nlohmann::ordered_json corpoNegozio(const velplat::HttpResponse& risposta, LetturaRifiuto lettura);

} // namespace vl::store
