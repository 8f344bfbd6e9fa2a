#include "vl_studio/features/overview/page/overview_page_rotte.h"

#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/overview/page/overview_screen.h"

namespace vl::overview {

void registraPaginaPanoramica(velplat::ProviderContainer& container)
{
    velplat::ProviderContainer* c = &container;
    registraPagina(QStringLiteral("overview"),
                   [c](const QString&, const velplat::RouteState&) -> QWidget* { return new OverviewScreen(*c); });
}

} // namespace vl::overview
