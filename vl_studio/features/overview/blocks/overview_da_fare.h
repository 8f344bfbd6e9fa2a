#pragma once
// The overview's to-do card: appointments to close, unread conversations and items low on stock
// always, studio requests, held client e-mails and the school agreement when they apply; each
// row opens its place. It follows the to-do counts as they change, and the first time in the
// application's run that an agreement waits to be accepted it opens the agreement sheet by itself.

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/blocks/overview_da_fare_conti.h"
#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

// The rows for these counts, in order; `vai` opens a location, `apriLicenza` the agreement.
std::vector<PanoramicaRiga> overviewRigheDaFare(const OverviewDaFareConti& conti, const S& s,
                                                const std::function<void(const QString&)>& vai,
                                                const std::function<void()>& apriLicenza);

// Replaces the current location with `location` in the router around `context`, on the next
// loop turn (the tapped row may belong to the page being replaced).
void overviewVaiA(QWidget* context, const QString& location);

class OverviewDaFare : public QWidget {
    Q_OBJECT
public:
    // `container` must outlive the card.
    explicit OverviewDaFare(velplat::ProviderContainer& container, QWidget* parent = nullptr);

    // The card as shown now ("guida_panoramica_da_fare").
    PanoramicaDaFare* scheda() const { return m_scheda; }
    const OverviewDaFareConti& conti() const { return m_conti; }

private:
    void mostra(const OverviewDaFareConti& conti);
    void apriLicenza();

    velplat::ProviderContainer& m_container;
    OverviewDaFareConti m_conti;
    PanoramicaDaFare* m_scheda = nullptr;
};

} // namespace vl::overview
