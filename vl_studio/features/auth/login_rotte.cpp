#include "vl_studio/features/auth/login_rotte.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/auth/benvenuto_screen.h"
#include "vl_studio/features/auth/dove_entrare_dialog.h"
#include "vl_studio/features/auth/login_screen.h"
#include "vl_studio/features/auth/onboarding_screen.h"
#include "vl_studio/features/auth/scuola_accesso.h"
#include "vl_studio/features/consent/prima_di_lavorare.h"
#include "vl_studio/shared/demo/giro_guidato_sopra.h"

#include "platform/routing/router_view.h"
#include "platform/state/provider_container.h"

#include <QPointer>

using namespace vl::consent;

namespace vl::auth {

namespace {

// The router of the view that shows `schermo`, or null while none does.
velplat::Router* routerDelloSchermo(QWidget* schermo)
{
    for (QWidget* w = schermo; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<velplat::RouterView*>(w))
            return view->router();
    }
    return nullptr;
}

// A navigator bound to the router found now, so it still works after the screen has gone.
std::function<void(QString)> navigatoreDi(QWidget* schermo)
{
    QPointer<velplat::Router> router = routerDelloSchermo(schermo);
    return [router](QString location) {
        if (router)
            router->go(location);
        else
            qWarning() << "[auth] no router to open" << location;
    };
}

QCoro::Task<std::optional<QString>> nuovoAccessoPerNome(QWidget* contesto)
{
    const std::optional<NuovoAccesso> via = co_await NuovoAccessoDialog::mostra(contesto);
    if (!via)
        co_return std::nullopt;
    co_return nomeNuovoAccesso(*via);
}

QCoro::Task<> scriviOnboarding(std::shared_ptr<ApiClient> client, QString metodo, QString percorso,
                               nlohmann::ordered_json corpo)
{
    if (metodo == QStringLiteral("PUT"))
        co_await client->put(percorso, corpo);
    else
        co_await client->patch(percorso, corpo);
}

// The school operations of the session notifier of `c`.
PortaScuola portaScuolaDal(velplat::ProviderContainer* c)
{
    PortaScuola porta;
    porta.stato = [c] { return c->read(authProvider); };
    porta.ascoltaStato = [c](std::function<void()> suCambio) -> std::shared_ptr<void> {
        return std::make_shared<velplat::ProviderSubscription>(
            c->listen(authProvider, [suCambio](const AuthState*, const AuthState&) { suCambio(); }));
    };
    porta.clearError = [c] { c->readNotifier(authProvider).clearError(); };
    porta.loginScuola = [c](QString email, QString password) {
        return c->readNotifier(authProvider).loginScuola(std::move(email), std::move(password));
    };
    porta.attivaScuola = [c](QString codicePersona, QString email, QString nuova, QString passwordScuola,
                             QString codiceScuola) {
        return c->readNotifier(authProvider).attivaScuola(std::move(codicePersona), std::move(email), std::move(nuova),
                                                          std::move(passwordScuola), std::move(codiceScuola));
    };
    porta.confermaScuola = [c](QString codice, QString email) {
        return c->readNotifier(authProvider).confermaScuola(std::move(codice), std::move(email));
    };
    porta.nuovaPasswordScuola = [c](QString codice, QString email, QString nuova) {
        return c->readNotifier(authProvider).nuovaPasswordScuola(std::move(codice), std::move(email), std::move(nuova));
    };
    porta.passwordDimenticataScuola = [c](QString email) {
        return c->readNotifier(authProvider).passwordDimenticataScuola(std::move(email));
    };
    return porta;
}

} // namespace

void registraPagineAccesso(velplat::ProviderContainer& container)
{
    velplat::ProviderContainer* c = &container;
    registraPagina(QStringLiteral("login"), [c](const QString&, const velplat::RouteState& state) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        // The screen leaves by replacing the location in the router that shows it.
        const auto naviga = [schermo](const QString& location) {
            if (velplat::Router* router = routerDelloSchermo(schermo->data())) {
                router->replace(location);
                return;
            }
            qWarning() << "[auth] no router to open" << location;
        };
        const bool crea = argomentiPagina(state).value(QStringLiteral("crea")) == QStringLiteral("1");
        PortaAccesso porta = portaDalContenitore(*c, naviga);
        porta.scegliPosto = [](QWidget* contesto, QList<PostoAccesso> posti) {
            return DoveEntrareDialog::mostra(contesto, std::move(posti));
        };
        porta.nuovoAccesso = [](QWidget* contesto) { return nuovoAccessoPerNome(contesto); };
        // Entering with a school's codes opens the panel at its activation step.
        porta.pannelloScuola = [c](std::function<void()> indietro) -> QWidget* {
            return new ScuolaAccesso(portaScuolaDal(c), std::move(indietro), ScuolaPasso::attiva);
        };
        auto* screen = new LoginScreen(std::move(porta), crea);
        *schermo = screen;
        return screen;
    });

    registraPagina(QStringLiteral("benvenuto"), [c](const QString&, const velplat::RouteState&) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        PortaBenvenuto porta;
        // The studio's data once it has arrived without error; the name remembered at sign-in
        // stands in until then.
        porta.studio = [c]() -> std::optional<nlohmann::ordered_json> {
            const velplat::AsyncValue<DashJson> dati = c->read(studioProvider);
            if (dati.hasError() || !dati.valueOrNull() || dati.valueOrNull()->is_null())
                return std::nullopt;
            return dati.valueOrNull();
        };
        porta.ascoltaStudio = [c](std::function<void()> suCambio) -> std::shared_ptr<void> {
            return std::make_shared<velplat::ProviderSubscription>(c->listen(
                studioProvider, [suCambio](const velplat::AsyncValue<DashJson>*, const velplat::AsyncValue<DashJson>&) {
                    suCambio();
                }));
        };
        porta.nomeRicordato = [c] { return c->readNotifier(authProvider).studioName; };
        porta.permessoDopoBenvenuto = [] { return permessoDopoBenvenuto; };
        porta.apriGiro = [c] {
            std::function<QCoro::Task<>()> entraNelGiro = [c] {
                return c->readNotifier(authProvider).entraNelGiroDalTuoStudio();
            };
            return apriProvaGuidata(*c, true, std::move(entraNelGiro));
        };
        porta.router = [schermo] { return navigatoreDi(schermo->data()); };
        auto* screen = new BenvenutoScreen(std::move(porta));
        *schermo = screen;
        return screen;
    });

    registraPagina(QStringLiteral("onboarding"), [c](const QString&, const velplat::RouteState&) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        PortaOnboarding porta;
        porta.scrivi = [c](QString metodo, QString percorso, nlohmann::ordered_json corpo) {
            return scriviOnboarding(c->read(apiClientProvider), std::move(metodo), std::move(percorso), std::move(corpo));
        };
        porta.ricaricaStudio = [c] { c->invalidate(studioProvider); };
        porta.naviga = [schermo](QString location) { navigatoreDi(schermo->data())(std::move(location)); };
        porta.primaDiLavorare = [c] { return new PrimaDiLavorare(*c, false); };
        auto* screen = new OnboardingScreen(std::move(porta));
        *schermo = screen;
        return screen;
    });
}

} // namespace vl::auth
