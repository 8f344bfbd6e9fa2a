#include "vl_studio/core/affiliations/affiliazioni_servizi.h"

namespace vl {

const velplat::Provider<std::shared_ptr<const AffiliazioniServizi>> affiliazioniServiziProvider(
    QStringLiteral("affiliazioni_servizi"), [](velplat::Ref&) { return std::make_shared<const AffiliazioniServizi>(); });

} // namespace vl
