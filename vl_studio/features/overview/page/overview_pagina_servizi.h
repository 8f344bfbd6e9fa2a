#pragma once
// What the overview page takes from areas that are not part of it: the new-booking sheet, the
// compact checklist card of the consent area. The application installs them by overriding this
// provider; left alone, the page runs without them (no sheet, no checklist card). The affiliated
// bookings and conversations are the affiliation members (affiliazioni_ospitanti.h).
//
//   container({vl::overviewPaginaServiziProvider.overrideWithValue(servizi)});

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"

#include "platform/state/async_value.h"
#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <functional>

class QWidget;

namespace vl::overview {

struct OverviewPaginaServizi {
    // Opens the new-booking sheet over `page`; `onSaved` runs after a booking is saved.
    std::function<void(QWidget* page, std::function<void()> onSaved)> apriNuovoAppuntamento{};
    // The checklist card ("consent.ready_title") in its compact form; null when there is none.
    std::function<QWidget*()> primaDiLavorare{};
};

extern const velplat::Provider<OverviewPaginaServizi> overviewPaginaServiziProvider;

} // namespace vl::overview
