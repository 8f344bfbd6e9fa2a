#include "vl_studio/core/envelopes_provider/risveglio_buste.h"

#include "vl_studio/core/envelopes/ingestione_buste.h"

namespace vl {

RisveglioBuste::RisveglioBuste(std::weak_ptr<IngestioneBuste> ingestione, CicloDiVita* ciclo)
    : m_ingestione(std::move(ingestione))
    , m_ciclo(ciclo)
{
    if (ciclo)
        QObject::connect(ciclo, &CicloDiVita::cambiato, this, [this](StatoApp stato) { suCambio(stato); });
}

void RisveglioBuste::suCambio(StatoApp stato)
{
    if (stato != StatoApp::resumed)
        return;
    if (const std::shared_ptr<IngestioneBuste> ingestione = m_ingestione.lock())
        ingestione->alRisveglio();
}

} // namespace vl
