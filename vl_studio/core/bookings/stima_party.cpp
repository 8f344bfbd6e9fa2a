#include "vl_studio/core/bookings/stima_party.h"

#include "vl_studio/core/bookings/letture_json.h"

#include <QHashFunctions>

#include <cstdlib>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QStringList vociDa(const Json* value)
{
    QStringList voci;
    if (!value || !value->is_array())
        return voci;
    for (const Json& item : *value) {
        if (item.is_string()) {
            const QString text = QString::fromStdString(item.get<std::string>()).trimmed();
            if (!text.isEmpty())
                voci << text;
        } else if (item.is_object()) {
            // The first present of the three; an empty "label" hides "name".
            for (const char* key : {"label", "name", "description"}) {
                if (const Json* found = letture::voce(item, key)) {
                    if (const auto text = letture::testo(found))
                        voci << *text;
                    break;
                }
            }
        }
    }
    return voci;
}

StimaParty dallaMappa(const Json& map)
{
    const Json* persone = letture::voce(map, "estimate_party_per_person");
    if (!persone || !persone->is_array() || persone->empty())
        return StimaParty::vuota();
    StimaParty stima;
    for (const Json& persona : *persone) {
        if (persona.is_object())
            stima.membri << MembroStimato::dalJson(persona);
    }
    if (stima.membri.isEmpty())
        return StimaParty::vuota();
    stima.preventivoTotaleCents = letture::centesimiDaEuro(letture::voce(map, "estimate_quote_total_eur"));
    stima.minutiTotali = letture::intero(letture::voce(map, "estimate_time_total_minutes"));
    return stima;
}

} // namespace

MembroStimato MembroStimato::dalJson(const Json& json)
{
    MembroStimato membro;
    membro.ruolo = letture::testo(letture::voce(json, "role_hint"));
    membro.preventivoCents = letture::centesimiDaEuro(letture::voce(json, "subtotal_quote_eur"));
    membro.minimoCents = letture::centesimiDaEuro(letture::voce(json, "subtotal_range_min_eur"));
    membro.massimoCents = letture::centesimiDaEuro(letture::voce(json, "subtotal_range_max_eur"));
    membro.voci = vociDa(letture::voce(json, "line_items"));
    return membro;
}

size_t qHash(const MembroStimato& m, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, m.ruolo.value_or(QString()));
    seed = combine(seed, m.preventivoCents.value_or(-1));
    seed = combine(seed, m.minimoCents.value_or(-1));
    seed = combine(seed, m.massimoCents.value_or(-1));
    for (const QString& voce : m.voci)
        seed = combine(seed, voce);
    return seed;
}

const StimaParty& StimaParty::vuota()
{
    static const StimaParty empty;
    return empty;
}

StimaParty StimaParty::dalCrm(const Json& crm)
{
    if (!crm.is_object())
        return vuota();
    for (const Json* candidato : {letture::voce(crm, "agent_state"), letture::voce(crm, "estimate"), &crm}) {
        if (!candidato || !candidato->is_object())
            continue;
        StimaParty stima = dallaMappa(*candidato);
        if (!stima.membri.isEmpty())
            return stima;
    }
    return vuota();
}

qint64 StimaParty::sommaCents() const
{
    qint64 somma = 0;
    for (const MembroStimato& membro : membri)
        somma += membro.preventivoCents.value_or(0);
    return somma;
}

int StimaParty::senzaPreventivo() const
{
    int senza = 0;
    for (const MembroStimato& membro : membri)
        senza += membro.preventivoCents ? 0 : 1;
    return senza;
}

std::optional<qint64> StimaParty::totaleAffermabileCents() const
{
    if (senzaPreventivo() > 0)
        return std::nullopt;
    return preventivoTotaleCents.value_or(sommaCents());
}

bool StimaParty::totaleDiscorda() const
{
    if (!preventivoTotaleCents || senzaPreventivo() > 0)
        return false;
    return std::llabs(*preventivoTotaleCents - sommaCents()) > 1;
}

} // namespace vl
