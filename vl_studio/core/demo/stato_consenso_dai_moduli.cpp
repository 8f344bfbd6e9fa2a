#include "vl_studio/core/demo/stato_consenso_dai_moduli.h"

#include "vl_studio/core/demo/testo_json.h"

#include <algorithm>
#include <vector>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString rifDi(const Json& riga)
{
    return testoCampo(riga, "booking_ref").value_or(QString()).trimmed();
}

} // namespace

bool consensoDaCompletare(const Json& modulo)
{
    if (!modulo.is_object())
        return false;
    const auto prova = modulo.find("evidence");
    if (prova == modulo.end() || !prova->is_object())
        return false;
    const auto copia = prova->find("copia_dalla_scuola");
    if (copia != prova->end() && copia->is_object())
        return false;
    const auto attesa = prova->find("attesa_firma_applicatore");
    if (attesa != prova->end() && !(attesa->is_boolean() && !attesa->get<bool>())
        && !(attesa->is_string() && attesa->get<std::string>().empty()))
        return true;
    const auto timbro = prova->find("applicator_stamp");
    if (timbro == prova->end())
        return false;
    return !(timbro->is_object() && !timbro->empty());
}

Json statoConsensoDaiModuli(const Json& moduli, const Json& sessioni, const QString& prenotazione)
{
    std::vector<const Json*> suoi;
    if (moduli.is_array()) {
        for (const Json& modulo : moduli) {
            if (modulo.is_object() && rifDi(modulo) == prenotazione)
                suoi.push_back(&modulo);
        }
    }
    std::stable_sort(suoi.begin(), suoi.end(), [](const Json* a, const Json* b) {
        return testoCampo(*a, "created_at").value_or(QString()) < testoCampo(*b, "created_at").value_or(QString());
    });
    if (!suoi.empty()) {
        Json voci = Json::array();
        int daCompletare = 0;
        for (const Json* modulo : suoi) {
            const bool manca = consensoDaCompletare(*modulo);
            daCompletare += manca ? 1 : 0;
            voci.push_back({
                {"form_id", testoCampo(*modulo, "id").value_or(QString()).toStdString()},
                {"has_pdf", !testoCampo(*modulo, "pdf_path").value_or(QString()).trimmed().isEmpty()},
                {"artist_slug", modulo->value("artist_slug", Json())},
                {"manca_applicatore", manca},
            });
        }
        const Json ultimo = voci.back();
        return {
            {"status", "signed"},
            {"form_id", ultimo["form_id"]},
            {"has_pdf", ultimo["has_pdf"]},
            {"forms", voci},
            {"signed_count", voci.size()},
            {"da_completare", daCompletare},
        };
    }
    bool inAttesa = false;
    if (sessioni.is_array()) {
        for (const Json& sessione : sessioni) {
            if (sessione.is_object() && rifDi(sessione) == prenotazione
                && sessione.value("status", Json()) == Json("pending"))
                inAttesa = true;
        }
    }
    return {{"status", inAttesa ? "pending" : "none"}, {"form_id", nullptr}};
}

} // namespace vl
