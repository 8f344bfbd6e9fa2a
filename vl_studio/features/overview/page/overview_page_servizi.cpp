#include "vl_studio/features/overview/page/overview_page_servizi.h"

namespace vl {

const velplat::Provider<OverviewPaginaServizi> overviewPaginaServiziProvider(
    QStringLiteral("overview_pagina_servizi"), [](velplat::Ref&) { return OverviewPaginaServizi{}; });

const velplat::Provider<velplat::AsyncValue<nlohmann::ordered_json>> affiliationBookingsProvider(
    QStringLiteral("affiliation_bookings"),
    [](velplat::Ref&) { return velplat::AsyncValue<nlohmann::ordered_json>::data(nlohmann::ordered_json::array()); });

const velplat::Provider<velplat::AsyncValue<nlohmann::ordered_json>> affiliationRelayConversationsProvider(
    QStringLiteral("affiliation_relay_conversations"),
    [](velplat::Ref&) { return velplat::AsyncValue<nlohmann::ordered_json>::data(nlohmann::ordered_json::array()); });

} // namespace vl
