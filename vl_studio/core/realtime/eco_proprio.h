#pragma once
// Own-echo skipping: the back end announces every write on the realtime socket with the
// writer's origin ("X-Vel-Origine"). When this launch wrote and has already re-read the section
// itself a moment ago, reading it again would be wasted work.

#include "vl_studio/core/realtime/rimettersi_in_pari.h"

#include <nlohmann/json.hpp>

namespace vl {

// Records `quando` as this launch's last own refresh of the appointments (the only section
// re-read after an own write). Called by the bookings re-fetch after an own change.
void segnaRinfrescoProprio(IstanteLocale quando = adessoLocale());

// Whether a "sezione:cambiata" data map is the echo of an own write: its "origine" is this
// launch's origin and this launch refreshed its "sezione" less than 3 s before `adesso`.
bool ecoDaSaltare(const nlohmann::ordered_json& data, IstanteLocale adesso = adessoLocale());

} // namespace vl
