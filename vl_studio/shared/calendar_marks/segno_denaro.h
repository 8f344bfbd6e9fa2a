#pragma once
// The money mark of a calendar row: paid, cash promised, or no deposit to speak of. Drawn from
// the row's deposit view (AccontoVista::dallaRiga reads the row's "deposit" member).

#include "vl_studio/core/bookings/acconto_vista.h"

namespace vl {

enum class SegnoDenaro { pagato, contantiPromessi, senzaAcconto };

// Cashed gives `pagato`, promised in cash `contantiPromessi`; refunded, expired, cancelled and
// unknown (also a row without a deposit) give `senzaAcconto`.
SegnoDenaro segnoDenaroDi(const AccontoVista& deposit);

} // namespace vl
