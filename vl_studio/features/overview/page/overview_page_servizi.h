#pragma once
// What the overview page takes from areas that are not part of it: the new-booking sheet, the
// compact checklist card of the consent area, and the affiliation lists of the collaboration
// portal. The application installs them by overriding these providers; left alone, the page
// runs without them (no sheet, no checklist card, no affiliated bookings or conversations).
//
//   container({vl::overviewPaginaServiziProvider.overrideWithValue(servizi)});

#include "platform/state/async_value.h"
#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <functional>

class QWidget;

namespace vl {

struct OverviewPaginaServizi {
    // Opens the new-booking sheet over `page`; `onSaved` runs after a booking is saved.
    std::function<void(QWidget* page, std::function<void()> onSaved)> apriNuovoAppuntamento{};
    // The checklist card ("consent.ready_title") in its compact form; null when there is none.
    std::function<QWidget*()> primaDiLavorare{};
};

extern const velplat::Provider<OverviewPaginaServizi> overviewPaginaServiziProvider;

// The bookings that reach the studio through its affiliations; no value while unknown.
extern const velplat::Provider<velplat::AsyncValue<nlohmann::ordered_json>> affiliationBookingsProvider;
// The relay conversations of the affiliations; no value while unknown.
extern const velplat::Provider<velplat::AsyncValue<nlohmann::ordered_json>> affiliationRelayConversationsProvider;

} // namespace vl
