#pragma once
// The revenue tile: the period's revenue as the group's total, then costs, net, daily average
// and the best day; a note instead when the revenue could not be read.

#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

namespace vl::overview {

class PanoramicaIncassi : public PanoramicaGruppo {
    Q_OBJECT
public:
    explicit PanoramicaIncassi(const PanoramicaSerie& serie, QWidget* parent = nullptr);
};

} // namespace vl::overview
