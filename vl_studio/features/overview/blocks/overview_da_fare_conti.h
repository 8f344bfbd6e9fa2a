#pragma once
// The to-do counts the overview adds up in three places (the to-do card, the first-run page and
// the notices bell), and the sources they come from.
//
// The sources belong to other areas (appointments, conversations, inventory, studio requests,
// school, channels). Each is a function given the Ref of the counts' provider, so it watches its
// own state holder: the counts, and every view watching them, follow each change. The
// application installs the sources by overriding overviewDaFareFontiProvider; a source left
// empty counts as a holder without a value (0; the unread count ready).
//
//   const vl::OverviewDaFareConti conti = container.read(vl::overviewDaFareContiProvider);
//   if (vl::sommaDaFare(conti) > 0) ...

#include "platform/state/provider.h"

#include <functional>
#include <optional>

class QWidget;

namespace velplat {
class ProviderContainer;
class Ref;
} // namespace velplat

namespace vl::overview {

struct OverviewDaFareConti {
    int appuntamentiDaChiudere = 0;
    int daLeggere = 0;
    // The unread count is still being worked out.
    bool daLeggereInCalcolo = false;
    int scorteBasse = 0;
    int richiesteFraStudi = 0;
    // 1 when a school agreement waits to be accepted.
    int licenzaDaAccettare = 0;
    // 1 when e-mails to clients are held.
    int emailFerme = 0;

    bool operator==(const OverviewDaFareConti&) const = default;
};

// Field by field, what each area answers; each returns none (or is empty) while its holder has
// no value or failed.
struct OverviewDaFareFonti {
    std::function<std::optional<int>(velplat::Ref&)> appuntamentiDaChiudere{};
    std::function<std::optional<int>(velplat::Ref&)> daLeggereTotale{};
    // Whether the unread count is final.
    std::function<bool(velplat::Ref&)> daLeggerePronto{};
    std::function<std::optional<int>(velplat::Ref&)> scorteBasse{};
    // The sum of the lengths of the two request lists (received, sent).
    std::function<std::optional<int>(velplat::Ref&)> richiesteFraStudi{};
    // Whether the school agreement held is still to accept ("da_accettare").
    std::function<std::optional<bool>(velplat::Ref&)> licenzaDaAccettare{};
    std::function<std::optional<bool>(velplat::Ref&)> emailClientiFerme{};
    // Opens the school agreement sheet over `context`'s window.
    std::function<void(QWidget* context)> apriFoglioLicenzaScuola{};
};

extern const velplat::Provider<OverviewDaFareFonti> overviewDaFareFontiProvider;
extern const velplat::Provider<OverviewDaFareConti> overviewDaFareContiProvider;

// The counts now; views watch overviewDaFareContiProvider to follow them.
OverviewDaFareConti contaDaFare(velplat::ProviderContainer& container);

// Appointments, unread (left out while being worked out), low stock, requests, agreement and
// held e-mails added up.
int sommaDaFare(const OverviewDaFareConti& conti);

} // namespace vl::overview
