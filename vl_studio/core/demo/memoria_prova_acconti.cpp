// The memory's deposits, consent sessions and stock kits.

#include "vl_studio/core/demo/memoria_prova.h"

#include "vl_studio/core/demo/memoria_prova_comune.h"

#include <cmath>

namespace vl {

using namespace memoria_interna;

Json MemoriaProva::registraAcconto(RisposteProva& risposte, const Json& corpo)
{
    const QString appuntamento = campo(corpo, "appointment_id").trimmed();
    const double cents = std::round(numeroDi(valoreO(corpo, "amount_cents")).value_or(0.0));
    const QString metodo = campo(corpo, "method").trimmed();
    if (appuntamento.isEmpty())
        return {{"ok", false}, {"error", "acconto_senza_appuntamento"}};
    if (cents < 1)
        return {{"ok", false}, {"error", "importo_assente_o_non_positivo"}};
    const bool contanti = metodo == QLatin1String("cash");
    const auto prima = m_acconti.find(s(appuntamento));
    const QString id = prima != m_acconti.end() ? campo(*prima, "deposit_id") : nuovoId(QStringLiteral("acconto"));
    const Json record = {
        {"esiste", true},
        {"deposit_id", s(id)},
        {"appointment_id", s(appuntamento)},
        {"stato", contanti ? "promesso_contanti" : "incassato"},
        {"importo_cents", static_cast<qint64>(cents)},
        {"importo", cents / 100.0},
        {"valuta", "EUR"},
        {"metodo", s(metodo)},
        {"data_ritiro", contanti ? valoreO(corpo, "cash_pickup_date") : Json()},
        {"documento_id", contanti ? Json() : Json("prova")},
    };
    metteAcconto(risposte, appuntamento, record);
    return {{"ok", true}, {"prova", true}, {"deposit", record}};
}

Json MemoriaProva::incassaAcconto(RisposteProva& risposte, const QString& id)
{
    for (auto it = m_acconti.begin(); it != m_acconti.end(); ++it) {
        if (!vale(it.value(), "deposit_id", id))
            continue;
        Json record = it.value();
        record["stato"] = "incassato";
        record["documento_id"] = "prova";
        metteAcconto(risposte, campo(record, "appointment_id"), record);
        return {{"ok", true}, {"prova", true}, {"deposit", record}};
    }
    return {{"ok", false}, {"error", "acconto_inesistente"}};
}

void MemoriaProva::metteAcconto(RisposteProva& risposte, const QString& appuntamento, const Json& record)
{
    m_acconti[s(appuntamento)] = record;
    risposte.metti(RisposteProva::chiave(QStringLiteral("GET"), QStringLiteral("/deposits"),
                                         {{QStringLiteral("appointment_id"), appuntamento}}),
                   {{"ok", true}, {"deposit", record}});
    const auto suo = [&appuntamento](const Json& riga) {
        return riga.is_object() && (vale(riga, "event_id", appuntamento) || vale(riga, "id", appuntamento));
    };
    bool delGiro = false;
    for (Json* lista : elenchi(risposte)) {
        for (const Json& riga : *lista)
            delGiro = delGiro || (suo(riga) && vale(riga, "wa_user_id", kClienteDelGiro));
    }
    if (!delGiro || valoreO(record, "stato") != Json("incassato"))
        return;
    for (Json* lista : elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (!suo(riga))
                continue;
            riga["deposit_paid"] = true;
            riga["deposit_amount"] = record["importo"];
        }
    }
    manda(QStringLiteral("acconto_registrato"));
}

Json MemoriaProva::sessioneConsenso(const QString& riferimento, const QString& lingua)
{
    const QString id = nuovoId(QStringLiteral("consenso"));
    const QString indirizzo = paginaConsenso() ? paginaConsenso()(lingua) : QString();
    return {
        {"ok", true},
        {"prova", true},
        {"form_url", s(indirizzo)},
        {"session",
         {{"id", s(id)}, {"booking_ref", s(riferimento)}, {"status", "pending"}, {"form_url", s(indirizzo)},
          {"studio_id", kStudio}}},
    };
}

Json MemoriaProva::applicaKit(RisposteProva& risposte, const QString& idKit)
{
    const std::optional<Json> kits = risposte.per(QStringLiteral("GET"), QStringLiteral("/inventory/kits"), {});
    const Json elenco = kits ? valoreO(*kits, "kits") : Json();
    const Json* kit = nullptr;
    if (elenco.is_array()) {
        for (const Json& voce : elenco) {
            if (!kit && voce.is_object() && vale(voce, "id", idKit))
                kit = &voce;
        }
    }
    if (!kit)
        return {{"ok", false}, {"error", "kit_not_found"}};
    Json esiti = Json::array();
    const Json pezzi = valoreO(*kit, "items");
    for (const Json& pezzo : pezzi.is_array() ? pezzi : Json::array()) {
        if (!pezzo.is_object())
            continue;
        const Json q = contiene(pezzo, "qty") && !pezzo["qty"].is_null() ? pezzo["qty"] : valoreO(pezzo, "quantity");
        const double quanti = std::fabs(numeroDi(q).value_or(0.0));
        const QString articolo = campo(pezzo, "item_id");
        if (articolo.isEmpty() || quanti == 0)
            continue;
        for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /inventory/items"))) {
            const auto it = risposta->find("items");
            if (it == risposta->end() || !it->is_array())
                continue;
            for (Json& voce : *it) {
                if (!voce.is_object() || !vale(voce, "id", articolo))
                    continue;
                const double nuova = numeroDi(valoreO(voce, "quantity")).value_or(0.0) - quanti;
                voce["quantity"] = numeroJson(nuova);
                const std::optional<double> soglia = numeroDi(valoreO(voce, "threshold_low"));
                voce["low_stock"] = soglia ? nuova <= *soglia : false;
            }
        }
        esiti.push_back({{"item_id", s(articolo)}, {"delta", numeroJson(-quanti)}});
    }
    return {{"ok", true}, {"prova", true}, {"results", esiti}};
}

} // namespace vl
