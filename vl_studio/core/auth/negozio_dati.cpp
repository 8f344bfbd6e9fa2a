#include "vl_studio/core/auth/negozio_dati.h"

#include "vl_studio/core/demo/testo_json.h"

namespace vl {

NegozioDati NegozioDati::daJson(const nlohmann::ordered_json& risposta)
{
    NegozioDati dati;
    if (!risposta.is_object())
        return dati;
    const auto negozio = risposta.find("negozio");
    if (negozio != risposta.end() && negozio->is_object())
        dati.negozio = *negozio;
    const auto manca = risposta.find("cosa_manca");
    if (manca != risposta.end() && manca->is_array()) {
        for (const nlohmann::ordered_json& codice : *manca)
            dati.cosaManca.append(testoDi(codice).value_or(QString()));
    }
    return dati;
}

QString NegozioDati::campo(const char* chiave) const
{
    return testoCampo(negozio, chiave).value_or(QString());
}

bool NegozioDati::partitaIvaControllata() const
{
    // A boolean false says "not verified", whatever its text form.
    const auto valore = negozio.find("partita_iva_verificata");
    if (valore != negozio.end() && valore->is_boolean() && !valore->get<bool>())
        return false;
    return !campo("partita_iva_verificata").isEmpty();
}

} // namespace vl
