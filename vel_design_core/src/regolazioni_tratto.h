#pragma once
// A stroke's adjustments of a built-in brush: five differences from the brush's factory
// values, applied at every redraw. A stroke never holds a set whose values are all neutral.

#include "vel_design_core/src/record_json.h"

#include <optional>

namespace veldc {

class RegolazioniTratto {
public:
    // The five brush values the adjustments are taken between.
    struct ValoriPennello {
        double flow = 1;
        double spacing = 1;
        double scatter = 0;
        double sizeJitter = 0;
        double angleJitter = 0;
    };

    RegolazioniTratto(double flusso = 1, double spaziatura = 1, double dispersione = 0, double variazione = 0,
                      double rotazione = 0);

    double flusso() const { return m_flusso; }
    double spaziatura() const { return m_spaziatura; }
    double dispersione() const { return m_dispersione; }
    double variazione() const { return m_variazione; }
    double rotazione() const { return m_rotazione; }

    // All five within 0.0001 of their neutral values (a NaN is never neutral).
    bool neutre() const;

    // Only the non-neutral values, in declaration order.
    Json toJson() const;
    // None for a non-object or a neutral result; bad values read as neutral.
    static std::optional<RegolazioniTratto> fromJson(const Json& value);
    // The adjustments between a brush's factory values and its current ones, none when neutral.
    static std::optional<RegolazioniTratto> tra(const ValoriPennello& fabbrica, const ValoriPennello& attuali);

    bool operator==(const RegolazioniTratto& other) const;
    std::size_t hashValue() const;

private:
    double m_flusso;
    double m_spaziatura;
    double m_dispersione;
    double m_variazione;
    double m_rotazione;
};

} // namespace veldc
