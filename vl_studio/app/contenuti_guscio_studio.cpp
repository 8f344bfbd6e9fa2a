#include "vl_studio/app/contenuti_guscio_studio.h"

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"
#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/osservatore_affiliazioni.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/features/conversations/conversation_list_routing.h"
#include "vl_studio/features/conversations/stato_lettura.h"
#include "vl_studio/responsive/shell/app_shell.h"
#include "vl_studio/shared/sites/porta_sedi_studio.h"
#include "vl_studio/shared/sites/rareve_dede_switcher.h"

#include "platform/state/provider_container.h"
#include "platform/state/provider_subscription.h"

namespace vl {

namespace {

QString nomeDelloStudio(const velplat::AsyncValue<DashJson>& studio)
{
    const std::optional<DashJson>& dati = studio.valueOrNull();
    if (studio.hasError() || !dati || !dati->is_object())
        return {};
    const auto nome = dati->find("name");
    if (nome == dati->end() || !nome->is_string())
        return {};
    return QString::fromStdString(nome->get<std::string>()).trimmed();
}

template<class T>
void segui(velplat::ProviderContainer* container, const velplat::ProviderListenable<T>& provider,
           std::vector<velplat::ProviderSubscription>& ascolti, const std::function<void()>& onChange)
{
    ascolti.push_back(container->listen(provider, [onChange](const T*, const T&) { onChange(); }));
}

} // namespace

velplat::ProviderOverride contenutiGuscioOverride()
{
    return contenutiGuscioProvider.overrideWith([](velplat::Ref& ref) {
        velplat::ProviderContainer* container = &ref.container();
        ContenutiGuscio contenuti;
        contenuti.conti = [container] {
            ContiNavigazione conti;
            conti.daLeggere = container->read(conversations::daLeggereTotaleProvider);
            conti.daChiudere = container->read(calendarCompletionCountProvider);
            conti.collaborazioniInAttesa = container->read(pendingAffiliationsCountProvider);
            conti.hasCollaborationsNav = container->read(hasCollaborationsNavProvider);
            conti.hasGuestAccess = container->read(hasAffiliationGuestAccessProvider);
            conti.unifiedPortal = container->read(unifiedAffiliationPortalProvider);
            return conti;
        };
        contenuti.nomeStudio = [container] { return nomeDelloStudio(container->read(studioProvider)); };
        contenuti.selettoreSede = [container](bool compatto) -> QWidget* {
            return new RareveDedeSwitcher(container->read(portaSediProvider), compatto);
        };
        contenuti.ascolta = [container](std::function<void()> onChange) -> std::shared_ptr<void> {
            auto ascolti = std::make_shared<std::vector<velplat::ProviderSubscription>>();
            segui(container, conversations::daLeggereTotaleProvider, *ascolti, onChange);
            segui(container, calendarCompletionCountProvider, *ascolti, onChange);
            segui(container, pendingAffiliationsCountProvider, *ascolti, onChange);
            segui(container, hasCollaborationsNavProvider, *ascolti, onChange);
            segui(container, hasAffiliationGuestAccessProvider, *ascolti, onChange);
            segui(container, unifiedAffiliationPortalProvider, *ascolti, onChange);
            segui(container, studioProvider, *ascolti, onChange);
            // Stale conversation lists are read again when the program comes back to the front.
            segui(container, conversations::elencoAlRitornoProvider, *ascolti, [] {});
            return ascolti;
        };
        return contenuti;
    });
}

} // namespace vl
