#pragma once
// The catch-up after every opening of the realtime socket: one question to "/novita" asking
// what changed since the connection was lost, in server time, and the reading of its answer.
// The socket keeps the state (server clock, loss instant); these are the pure steps.

#include "vl_studio/core/api/api_client.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace vl {

using IstanteLocale = std::chrono::system_clock::time_point;
// The local wall clock, replaceable in tests.
using OrologioLocale = std::function<IstanteLocale()>;
IstanteLocale adessoLocale();

// A reading of the server's clock: its time ("adesso", ms since the epoch) and the local
// instant at which the answer carrying it was read.
struct OrologioDelServer {
    qint64 adesso = 0;
    IstanteLocale rilevatoAlle;

    // The estimated server time at `istante`: whole milliseconds from the reading added
    // (truncated towards zero, negative when earlier).
    qint64 stima(IstanteLocale istante) const;
};

struct RisultatoInPari {
    // {"tutto": bool, "sezioni": [texts]}
    nlohmann::ordered_json evento;
    std::optional<OrologioDelServer> orologio;
};

// A GET of a path with a query, answering the decoded JSON (ApiClient::get for the socket).
using RichiestaNovita = std::function<QCoro::Task<nlohmann::ordered_json>(QString path, ApiQuery query)>;

// The "since" value of the question: the server-time estimate of the loss minus 45 s, or none
// without a clock or a loss, for a loss before the reading, or for an estimate of 45 s or less.
std::optional<qint64> dalPerLaDomanda(const std::optional<OrologioDelServer>& orologio,
                                      std::optional<IstanteLocale> perdita);

// {"tutto": true, "sezioni": []}, a new object each call.
nlohmann::ordered_json inPariTutto();

// Asks GET "/novita" (with "dal" when given) and reads the answer. Never fails: any failure,
// and any answer that is not a trusted partial list, asks for everything.
QCoro::Task<RisultatoInPari> chiediNovita(RichiestaNovita chiedi, std::optional<qint64> dal,
                                          OrologioLocale orologio = adessoLocale);

// Whether the "ws:in_pari" data `evento` asks to reload `sezione`.
bool daRifare(const nlohmann::ordered_json& evento, const QString& sezione);

} // namespace vl
