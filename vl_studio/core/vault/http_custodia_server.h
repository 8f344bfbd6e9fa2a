#pragma once
// The back end's custody of the recovery code: read what it holds for this studio, deposit a
// code when it holds none. Requests go through a narrow seam that the session's back-end
// client fills; this class only shapes requests and reads answers.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// The custody path, requested at the back end's base address directly (not under "/dash").
inline constexpr char kPercorsoCustodia[] = "/backup/custodia";

// One custody record. Its text form never shows the code.
struct CustodiaRemota {
    QString codice;
    QString vaultStudioId;

    // An object whose "codice" is a 48-character text and whose "vault_studio_id" a
    // 32-character text; anything else gives nothing.
    static std::optional<CustodiaRemota> daJson(const nlohmann::ordered_json& valore);
    QString toString() const;
};

struct RispostaCustodia {
    // The back end gave an answer the caller can rely on: success, or a refusal for another
    // reason than a rejected session or an unknown device.
    bool raggiunto = false;
    bool ok = false;
    // Absent when the back end holds none or its record was malformed.
    std::optional<CustodiaRemota> custodia;

    static RispostaCustodia nessunaRisposta() { return {false, false, std::nullopt}; }
    static RispostaCustodia rifiutata() { return {true, false, std::nullopt}; }
};

// An answer of the back end: its status and decoded body (null when empty).
struct RispostaHttpCustodia {
    std::optional<int> status;
    nlohmann::ordered_json corpo;
};

// Sends one request with the session's headers: `metodo` "GET" (then `dati` are the query
// parameters) or "POST" (then `dati` is the JSON body). Every status up to 599 is an answer;
// nothing when the HTTP client itself failed (no connection, time-out, a status above 599);
// other failures pass through.
using InvioCustodia = std::function<QCoro::Task<std::optional<RispostaHttpCustodia>>(
    QString metodo, QString percorso, nlohmann::ordered_json dati)>;
// This device's id in the studio's roster; fails when there is no studio or no identity.
using IdDispositivoCustodia = std::function<QCoro::Task<QString>()>;

class HttpCustodiaServer {
public:
    HttpCustodiaServer(InvioCustodia invia, IdDispositivoCustodia idDispositivo);

    QCoro::Task<RispostaCustodia> leggi() const;
    QCoro::Task<RispostaCustodia> deposita(CustodiaRemota custodia) const;

private:
    QCoro::Task<RispostaCustodia> chiedi(QString metodo, nlohmann::ordered_json dati) const;

    InvioCustodia m_invia;
    IdDispositivoCustodia m_idDispositivo;
};

} // namespace vl
