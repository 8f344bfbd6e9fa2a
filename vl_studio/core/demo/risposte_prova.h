#pragma once
// The guided demo's canned answers: one per answer key, loaded from a per-language asset with
// every recorded date moved so the demo studio seems to live today. Reads get deep copies; the
// in-memory studio edits the stored answers in place (daCambiare) so later reads show it.
//
//   auto risposte = vl::RisposteProva::daJson(testoDelFile);
//   auto risposta = risposte.per("GET", "/bookings", {{"from_date", "2025-03-01"}});
//
// Answer key: the upper-case method, a blank, the route and, with a query, "?" and its
// parameters sorted by name as name=value joined by "&" (values as text, not encoded).
// Stored keys may use the placeholder form of a route, where every segment that is not a
// lower-case word ("^[a-z][a-z_-]*$") is ":".

#include <QDate>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace vl {

using QueryProva = QMap<QString, QString>;

class RisposteProva {
public:
    using Json = nlohmann::ordered_json;

    RisposteProva() = default;

    // Decodes an asset; invalid JSON throws the parser's error, a document or a "risposte"
    // that is not an object gives an empty store. Dates move by the whole days from
    // "registrato_il" to `oggi` (today's UTC date when absent).
    static RisposteProva daJson(const QString& testo, std::optional<QDate> oggi = std::nullopt);

    static QString chiave(const QString& metodo, const QString& rotta, const QueryProva& query);
    static QString rottaSegnaposto(const QString& rotta);

    // A deep copy of the answer for the request, or nothing: exact key, then the key without
    // query, then the placeholder route. Without an exact match a day range in the query
    // ("from_date"/"da", "to_date"/"a") filters the copy's lists.
    std::optional<Json> per(const QString& metodo, const QString& rotta, const QueryProva& query) const;
    // True when the query is empty or its exact key is stored.
    bool haLaSuaQuery(const QString& metodo, const QString& rotta, const QueryProva& query) const;

    // Stores or replaces; returns the stored answer.
    Json& metti(const QString& chiave, Json risposta);

    // The live object answers whose key starts with `prefisso`, in insertion order. Pointers
    // stay valid until the next `metti`.
    std::vector<std::pair<QString, Json*>> daCambiareConChiave(const QString& prefisso);
    std::vector<Json*> daCambiare(const QString& prefisso);

    const Json& risposte() const { return m_risposte; }
    bool vuota() const { return m_risposte.empty(); }

private:
    const Json* trova(const QString& chiave) const;

    Json m_risposte = Json::object();
};

// "assets/prova/risposte.<lang>.json" for it, en, es, de, fr, pt (the locale lower-cased and
// cut at "-" or "_"); the Italian file for any other language.
QString risposteProvaAsset(const QString& locale);

// The value with every "YYYY-MM-DD…" text (a real date, followed by nothing, "T" or a blank)
// moved by `giorni` calendar days; times and zone marks stay as written.
nlohmann::ordered_json spostaDate(const nlohmann::ordered_json& valore, int giorni);

// Drops, from every top-level list of an object answer, the objects whose day ("entry_date",
// else "date", first ten characters) lies outside [da, a]; an empty bound is open.
void filtraPerGiorni(nlohmann::ordered_json& risposta, const QString& da, const QString& a);

} // namespace vl
