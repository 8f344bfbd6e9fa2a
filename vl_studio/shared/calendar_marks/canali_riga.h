#pragma once
// The marks of one row of the calendar's agenda (whose studio it belongs to, what kind it is,
// its party, its deposit), read once from the back end's row map before the row is drawn.

#include "vl_studio/shared/calendar_marks/segno_denaro.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

enum class TipoRigaCalendario { appuntamento, ritiroAcconto, personale, blocco };

// Trimmed and lower-cased: "cash_pickup", "personal", "block"; anything else is an appointment.
TipoRigaCalendario tipoRigaCalendarioDa(const std::optional<QString>& text);

// Whose studio the row belongs to, seen from the signed-in studio.
enum class ProprietaRiga { mio, host, ignota };

struct CanaliRiga {
    TipoRigaCalendario kind = TipoRigaCalendario::appuntamento;
    ProprietaRiga ownership = ProprietaRiga::ignota;
    std::optional<QString> hostStudioId;
    std::optional<QString> hostStudioName;
    std::optional<QString> partyId;
    std::optional<QString> partyRole;
    AccontoVista deposit{};

    // `ownStudioId`: the signed-in studio's id, or nothing.
    static CanaliRiga dallaRiga(const nlohmann::ordered_json& row, const std::optional<QString>& ownStudioId);

    SegnoDenaro denaro() const { return segnoDenaroDi(deposit); }

    bool operator==(const CanaliRiga&) const = default;
};

} // namespace vl
