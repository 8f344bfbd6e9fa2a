#include "vl_studio/shared/sites/porta_sedi_studio.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/rareve_dedi.h"

#include "platform/state/provider_container.h"
#include "platform/state/provider_subscription.h"

namespace vl {

namespace {

std::optional<VistaSedi> vistaDi(const velplat::AsyncValue<RareveDediState>& stato)
{
    // Loading and failure both draw nothing.
    if (stato.hasError() || !stato.hasValue())
        return std::nullopt;
    const RareveDediState& dedi = *stato.valueOrNull();
    VistaSedi vista;
    vista.multiSede = dedi.multiSedeEnabled;
    vista.currentStudioId = dedi.currentStudioId;
    for (const SedeInfo& info : dedi.sedi)
        vista.sedi << VoceSede{info.studioId, info.name, info.label, info.isPrimary};
    return vista;
}

// A coroutine of its own, so that its frame holds the container, not the port's closure.
QCoro::Task<bool> cambiaSede(velplat::ProviderContainer* container, QString studioId)
{
    co_return co_await container->readNotifier(authProvider).switchSede(std::move(studioId));
}

} // namespace

const velplat::Provider<PortaSedi> portaSediProvider(QStringLiteral("porta_sedi"), [](velplat::Ref& ref) {
    velplat::ProviderContainer* container = &ref.container();
    PortaSedi porta;
    porta.vista = [container] { return vistaDi(container->read(rareveDediProvider)); };
    porta.isStudioOwner = [container] { return container->read(authProvider).isStudioOwner(); };
    porta.switchSede = [container](QString studioId) { return cambiaSede(container, std::move(studioId)); };
    porta.erroreSessione = [container] { return container->read(authProvider).error.value_or(QString()); };
    porta.ascolta = [container](std::function<void()> onChange) -> std::shared_ptr<void> {
        auto ascolti = std::make_shared<std::vector<velplat::ProviderSubscription>>();
        ascolti->push_back(container->listen(
            rareveDediProvider,
            [onChange](const velplat::AsyncValue<RareveDediState>*, const velplat::AsyncValue<RareveDediState>&) {
                onChange();
            }));
        ascolti->push_back(
            container->listen(authProvider, [onChange](const AuthState*, const AuthState&) { onChange(); }));
        return ascolti;
    };
    return porta;
});

} // namespace vl
