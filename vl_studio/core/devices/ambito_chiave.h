#pragma once
// Key scopes: the whole studio (code 1) or one conversation (code 2).

#include <QString>

#include <optional>

namespace vl {

enum class AmbitoChiave { studio, conv };

// 1 for studio, 2 for conv: the byte in seal headers.
int codiceDi(AmbitoChiave ambito);
// "studio" or "conv": in JSON, cell names and binding texts.
QString testoDi(AmbitoChiave ambito);
// "AmbitoChiave.studio" / "AmbitoChiave.conv".
QString nomeDi(AmbitoChiave ambito);

// The scope of a header code; 0 and every other number give none.
std::optional<AmbitoChiave> ambitoDaCodice(int codice);
// Trimmed, lower-cased text compared with the scope texts; no match gives none.
std::optional<AmbitoChiave> ambitoDaValore(const std::optional<QString>& valore);

} // namespace vl
