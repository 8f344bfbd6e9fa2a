#include "vl_studio/features/overview/page/overview_pagina_servizi.h"

namespace vl::overview {

const velplat::Provider<OverviewPaginaServizi> overviewPaginaServiziProvider(
    QStringLiteral("overview_pagina_servizi"), [](velplat::Ref&) { return OverviewPaginaServizi{}; });

} // namespace vl::overview
