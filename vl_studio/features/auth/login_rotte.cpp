#include "vl_studio/features/auth/login_rotte.h"

#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/auth/login_screen.h"

#include "platform/routing/router_view.h"

#include <QPointer>

namespace vl {

void registraPagineAccesso(velplat::ProviderContainer& container)
{
    velplat::ProviderContainer* c = &container;
    registraPagina(QStringLiteral("login"), [c](const QString&, const velplat::RouteState& state) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        // The screen leaves by replacing the location in the router that shows it.
        const auto naviga = [schermo](const QString& location) {
            for (QWidget* w = schermo->data(); w; w = w->parentWidget()) {
                if (auto* view = qobject_cast<velplat::RouterView*>(w)) {
                    view->router()->replace(location);
                    return;
                }
            }
            qWarning() << "[auth] no router to open" << location;
        };
        const bool crea = argomentiPagina(state).value(QStringLiteral("crea")) == QStringLiteral("1");
        auto* screen = new LoginScreen(portaDalContenitore(*c, naviga), crea);
        *schermo = screen;
        return screen;
    });
}

} // namespace vl
