#pragma once
// Writes that succeed while part of their work does not (a booking closed but its fiscal
// document not issued, an artist archived with calendar events left in place) say so inside
// the successful answer. These read those fields and give the decision and the user's sentence.
//
//   if (const auto frase = vl::fraseDocumentoNonEmesso(answer)) mostraAvviso(*frase);

#include "vel_kit/i18n/s.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

// Far above any real count of calendar events.
inline constexpr qint64 kMassimoEventiNonRiassegnati = 1000000;

// Whether the studio still has to issue the fiscal document.
bool documentoRestaDaFatturare(const nlohmann::ordered_json& answer);
// The plain reason ("client_data_missing (client_name, codice_fiscale)"), or nothing.
std::optional<QString> motivoDocumentoNonEmesso(const nlohmann::ordered_json& answer);
// The sentence for the user in the language of `texts`, or nothing.
std::optional<QString> fraseDocumentoNonEmesso(const nlohmann::ordered_json& answer, const S& texts = S::current());
// How many calendar events were not moved (0 when unreadable).
qint64 eventiNonRiassegnati(const nlohmann::ordered_json& answer);

} // namespace vl
