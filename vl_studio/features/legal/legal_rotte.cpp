#include "vl_studio/features/legal/legal_rotte.h"

#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/legal/indirizzi_legali.h"

#include "platform/routing/router_view.h"
#include "platform/state/provider_container.h"

#include <QDebug>
#include <QPointer>

namespace vl::legal {

namespace {

QCoro::Task<> accettaSulServer(std::shared_ptr<const AuthApi> api)
{
    co_await api->acceptLegal();
}

// The router of the view showing `schermo`, or null while none does.
velplat::Router* routerDellaPaginaLegale(QWidget* schermo)
{
    for (QWidget* w = schermo; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<velplat::RouterView*>(w))
            return view->router();
    }
    return nullptr;
}

} // namespace

PortaLegale portaLegaleDalContenitore(velplat::ProviderContainer& container, std::function<void(QString)> naviga)
{
    velplat::ProviderContainer* c = &container;
    PortaLegale porta;
    porta.inProva = [] { return ModalitaProva::attiva(); };
    porta.segnaTerminiProva = [] { return ModalitaProva::segnaTerminiAccettati(); };
    porta.clearLegalAcceptanceGate = [c] { c->readNotifier(authProvider).clearLegalAcceptanceGate(); };
    porta.acceptLegal = [c] { return accettaSulServer(c->read(authApiProvider)); };
    porta.naviga = std::move(naviga);
    porta.apriNelBrowser = [](QUrl indirizzo) { return apriHttpsNelBrowser(indirizzo); };
    porta.lingua = [] { return S::current().language(); };
    return porta;
}

void registraPaginaLegale(velplat::ProviderContainer& container)
{
    velplat::ProviderContainer* c = &container;
    registraPagina(QStringLiteral("legalAccept"), [c](const QString&, const velplat::RouteState&) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        // Bound to the router when leaving, so it works even after the screen has gone.
        const auto naviga = [schermo](QString location) {
            if (velplat::Router* router = routerDellaPaginaLegale(schermo->data())) {
                router->go(location);
                return;
            }
            qWarning() << "[legal] no router to open" << location;
        };
        auto* screen = new LegalAcceptanceScreen(portaLegaleDalContenitore(*c, naviga));
        *schermo = screen;
        return screen;
    });
}

} // namespace vl::legal
