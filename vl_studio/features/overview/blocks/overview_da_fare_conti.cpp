#include "vl_studio/features/overview/blocks/overview_da_fare_conti.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/features/conversations/stato_lettura.h"

#include "vl_studio/features/overview/screen/richieste_fra_studi.h"

#include "platform/state/provider_container.h"
#include "platform/state/ref.h"

#include <algorithm>

namespace vl::overview {

namespace {

int conteggio(const std::function<std::optional<int>(velplat::Ref&)>& fonte, velplat::Ref& ref)
{
    if (!fonte)
        return 0;
    return std::max(0, fonte(ref).value_or(0));
}

int segnale(const std::function<std::optional<bool>(velplat::Ref&)>& fonte, velplat::Ref& ref)
{
    if (!fonte)
        return 0;
    return fonte(ref).value_or(false) ? 1 : 0;
}

} // namespace

// The requests between studios belong to this page; the other areas install theirs.
const velplat::Provider<OverviewDaFareFonti> overviewDaFareFontiProvider(
    QStringLiteral("overview_da_fare_fonti"), [](velplat::Ref&) {
        OverviewDaFareFonti fonti;
        fonti.appuntamentiDaChiudere = [](velplat::Ref& ref) -> std::optional<int> {
            return ref.watch(calendarCompletionCountProvider);
        };
        fonti.daLeggereTotale = [](velplat::Ref& ref) -> std::optional<int> {
            return ref.watch(conversations::daLeggereTotaleProvider);
        };
        fonti.daLeggerePronto = [](velplat::Ref& ref) { return ref.watch(conversations::daLeggereProntoProvider); };
        fonti.richiesteFraStudi = [](velplat::Ref& ref) -> std::optional<int> {
            return ref.watch(richiesteFraStudiProvider).totale();
        };
        return fonti;
    });

const velplat::Provider<OverviewDaFareConti> overviewDaFareContiProvider(
    QStringLiteral("overview_da_fare_conti"), [](velplat::Ref& ref) {
        const OverviewDaFareFonti fonti = ref.watch(overviewDaFareFontiProvider);
        OverviewDaFareConti conti;
        conti.appuntamentiDaChiudere = conteggio(fonti.appuntamentiDaChiudere, ref);
        conti.daLeggere = conteggio(fonti.daLeggereTotale, ref);
        conti.daLeggereInCalcolo = fonti.daLeggerePronto ? !fonti.daLeggerePronto(ref) : false;
        conti.scorteBasse = conteggio(fonti.scorteBasse, ref);
        conti.richiesteFraStudi = conteggio(fonti.richiesteFraStudi, ref);
        conti.licenzaDaAccettare = segnale(fonti.licenzaDaAccettare, ref);
        conti.emailFerme = segnale(fonti.emailClientiFerme, ref);
        return conti;
    });

OverviewDaFareConti contaDaFare(velplat::ProviderContainer& container)
{
    return container.read(overviewDaFareContiProvider);
}

int sommaDaFare(const OverviewDaFareConti& conti)
{
    return conti.appuntamentiDaChiudere + (conti.daLeggereInCalcolo ? 0 : conti.daLeggere) + conti.scorteBasse
           + conti.richiesteFraStudi + conti.licenzaDaAccettare + conti.emailFerme;
}

} // namespace vl::overview
