#pragma once
// The signed-in supplies shop's record as the back end answers it: the "negozio" map (the
// shop's own fields) and the "cosa_manca" codes of what the shop still has to provide. Both
// the main sign-in (greeting a shop) and the shop's own session read it.
//
//   const vl::NegozioDati dati = vl::NegozioDati::daJson(risposta);
//   greet(dati.campo("nome"));

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace vl {

struct NegozioDati {
    // Always a JSON object.
    nlohmann::ordered_json negozio = nlohmann::ordered_json::object();
    QStringList cosaManca;

    // Missing or mistyped parts of the answer give empty parts; never throws.
    static NegozioDati daJson(const nlohmann::ordered_json& risposta);

    // The text form of the shop field `chiave`; empty when absent or null.
    QString campo(const char* chiave) const;
    // "partita_iva_verificata" is present and its text form is not empty.
    bool partitaIvaControllata() const;

    bool operator==(const NegozioDati&) const = default;
};

} // namespace vl
