#pragma once
// The demo's in-memory studio: applies each write of the visitor to the canned answers
// themselves (bookings, chats, takings, receipts, stock, deposits), so later reads show it as
// the real back end would, answers with the back end's body, and has the client answer a
// message `ritardo` later. Refusals come back inside the answer ({"ok": false, "error": ...}).
//
//   auto risposta = memoria->ricorda(risposte, "POST", "/chat/send", corpo, "it");
//
// Held through shared_ptr: a pending reply keeps the memory and the answers it started with.
// UI thread only.

#include "vl_studio/core/demo/risposte_prova.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vl {

class MemoriaProva : public std::enable_shared_from_this<MemoriaProva> {
public:
    using Json = nlohmann::ordered_json;
    using Risposte = std::shared_ptr<RisposteProva>;

    // The example consent page of a language, which a consent session answers; the tour's
    // persona popups install it.
    static void setPaginaConsenso(std::function<QString(const QString& lingua)> pagina);

    static std::shared_ptr<MemoriaProva> nuova();

    // Delay of the client's canned reply.
    std::chrono::milliseconds ritardo{3000};

    // The answer to a write, or nothing when the memory has no handler for it.
    std::optional<Json> ricorda(const Risposte& risposte, const QString& metodo, const QString& rotta,
                                const std::optional<Json>& corpo, const QString& lingua);

    // Shared with the tour's scripted events.
    QString nuovoId(const QString& genere);
    static QString adesso();
    Json riga(const QString& persona, const QString& mittente, const QString& contenuto, const QString& canale);
    static std::vector<Json*> elenchi(RisposteProva& risposte);
    static std::vector<Json*> chatsDi(RisposteProva& risposte, const QString& persona);
    // (day, time) of an ISO text in local time when it carries a zone, as written otherwise.
    static std::pair<QString, QString> giornoEOra(const QString& testo);
    Json nuovoAppuntamento(RisposteProva& risposte, const Json& corpo);

    int contatore() const { return m_contatore; }

private:
    MemoriaProva() = default;

    Json messaggio(const Risposte& risposte, const Json& corpo, const QString& lingua);
    void rispondiDopo(const Risposte& risposte, const QString& persona, const QString& canale, const QString& lingua);
    Json cambiaAppuntamento(RisposteProva& risposte, const QString& id, const Json& corpo);
    Json togliAppuntamento(RisposteProva& risposte, const QString& id);
    Json spostaPrenotazione(RisposteProva& risposte, const QString& riferimento, const Json& corpo);
    Json chiudiPrenotazione(RisposteProva& risposte, const QString& riferimento, const Json& corpo);
    void incasso(RisposteProva& risposte, const QString& riferimento, const Json& corpo);
    void ricevuta(RisposteProva& risposte, const QString& idIncasso, const Json& dati);
    Json registraAcconto(RisposteProva& risposte, const Json& corpo);
    Json incassaAcconto(RisposteProva& risposte, const QString& id);
    void metteAcconto(RisposteProva& risposte, const QString& appuntamento, const Json& record);
    Json sessioneConsenso(const QString& riferimento, const QString& lingua);
    Json applicaKit(RisposteProva& risposte, const QString& kit);

    int m_contatore = 0;
    // Appointment id -> deposit record, in registration order.
    Json m_acconti = Json::object();
};

// The ready reply of a language ("it" for any other) at position `numero` modulo 3.
QString frasePronta(const QString& lingua, int numero);
// The tour client's acceptance sentence in a language ("it" for any other).
QString accettaDelClienteDelGiro(const QString& lingua);

} // namespace vl
