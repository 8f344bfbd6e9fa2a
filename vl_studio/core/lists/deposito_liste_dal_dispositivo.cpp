#include "vl_studio/core/lists/deposito_liste_dal_dispositivo.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "platform/state/provider_container.h"

namespace vl {

namespace {

// Takes everything by value: the caller may stop waiting (time-out) while this still runs.
QCoro::Task<std::shared_ptr<DepositoLocale>> attendiDeposito(velplat::ProviderContainer* container,
                                                            std::function<bool()> provaAttiva)
{
    if (provaAttiva && provaAttiva())
        co_return std::shared_ptr<DepositoLocale>();
    // Asked here, before the first suspension, while the container is surely alive.
    QCoro::Task<std::shared_ptr<DepositoLocale>> apertura = container->readFuture(depositoLocaleProvider);
    std::shared_ptr<DepositoLocale> deposito = co_await std::move(apertura);
    co_return deposito;
}

} // namespace

velplat::ProviderOverride depositoListeDalDispositivo()
{
    return depositoListeProvider.overrideWith([](velplat::Ref& ref) {
        velplat::ProviderContainer* container = &ref.container();
        std::function<bool()> provaAttiva = ref.read(authServiziProvider)->prova.attiva;
        DepositoListe deposito;
        deposito.attendi = [container, provaAttiva] { return attendiDeposito(container, provaAttiva); };
        return deposito;
    });
}

} // namespace vl
