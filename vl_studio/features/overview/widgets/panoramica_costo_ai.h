#pragma once
// The AI cost tile: the period's AI cost in euros as the group's total, how it splits by
// source (sources that read the same are merged), the daily average and what the provider
// billed in dollars; a note instead when there was no cost at all.

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/features/overview/widgets/panoramica_composizione.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include <vector>

namespace vl::overview {

// The sources' shares by readable name, equal names added up, largest share first.
std::vector<PanoramicaQuota> panoramicaFontiUnite(const S& s, const QList<QPair<QString, double>>& fonti);

class PanoramicaCostoAi : public PanoramicaGruppo {
    Q_OBJECT
public:
    explicit PanoramicaCostoAi(const PanoramicaSerie& serie, QWidget* parent = nullptr);
};

} // namespace vl::overview
