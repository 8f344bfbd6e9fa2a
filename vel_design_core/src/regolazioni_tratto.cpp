#include "vel_design_core/src/regolazioni_tratto.h"

#include <cmath>
#include <functional>

namespace veldc {

namespace {

constexpr double kNeutralTolerance = 0.0001;

bool isNeutral(double value, double neutral)
{
    return std::abs(value - neutral) <= kNeutralTolerance;
}


} // namespace

RegolazioniTratto::RegolazioniTratto(double flusso, double spaziatura, double dispersione, double variazione,
                                     double rotazione)
    : m_flusso(flusso), m_spaziatura(spaziatura), m_dispersione(dispersione), m_variazione(variazione),
      m_rotazione(rotazione)
{
}

bool RegolazioniTratto::neutre() const
{
    return isNeutral(m_flusso, 1) && isNeutral(m_spaziatura, 1) && isNeutral(m_dispersione, 0)
        && isNeutral(m_variazione, 0) && isNeutral(m_rotazione, 0);
}

Json RegolazioniTratto::toJson() const
{
    Json out = Json::object();
    const auto put = [&out](const char* key, double value, double neutral) {
        if (std::isfinite(value) && !isNeutral(value, neutral))
            out[key] = value;
    };
    put("flusso", m_flusso, 1);
    put("spaziatura", m_spaziatura, 1);
    put("dispersione", m_dispersione, 0);
    put("variazione", m_variazione, 0);
    put("rotazione", m_rotazione, 0);
    return out;
}

std::optional<RegolazioniTratto> RegolazioniTratto::fromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto read = [&value](const char* key, double neutral) {
        const auto it = value.find(key);
        if (it == value.end())
            return neutral;
        return finiteNumber(*it).value_or(neutral);
    };
    RegolazioniTratto out(read("flusso", 1), read("spaziatura", 1), read("dispersione", 0), read("variazione", 0),
                          read("rotazione", 0));
    if (out.neutre())
        return std::nullopt;
    return out;
}

std::optional<RegolazioniTratto> RegolazioniTratto::tra(const ValoriPennello& fabbrica, const ValoriPennello& attuali)
{
    const double flusso = fabbrica.flow > 0.0001 && attuali.flow > 0 ? attuali.flow / fabbrica.flow : 1;
    const double spaziatura = fabbrica.spacing > 0.0001 && attuali.spacing > 0 ? attuali.spacing / fabbrica.spacing : 1;
    RegolazioniTratto out(flusso, spaziatura, attuali.scatter - fabbrica.scatter,
                          attuali.sizeJitter - fabbrica.sizeJitter, attuali.angleJitter - fabbrica.angleJitter);
    if (out.neutre())
        return std::nullopt;
    return out;
}

bool RegolazioniTratto::operator==(const RegolazioniTratto& other) const
{
    return m_flusso == other.m_flusso && m_spaziatura == other.m_spaziatura && m_dispersione == other.m_dispersione
        && m_variazione == other.m_variazione && m_rotazione == other.m_rotazione;
}

std::size_t RegolazioniTratto::hashValue() const
{
    std::size_t seed = 0;
    for (const double v : {m_flusso, m_spaziatura, m_dispersione, m_variazione, m_rotazione})
        seed = seed * 31 + std::hash<double>()(v);
    return seed;
}

} // namespace veldc
