#include "vl_studio/core/lists/freschezza_elenco.h"

namespace vl {

bool elencoDaRileggere(const std::optional<QDateTime>& letto, const QDateTime& ora)
{
    if (!letto || !letto->isValid())
        return false;
    const qint64 trascorsi = letto->msecsTo(ora);
    return trascorsi < 0 || trascorsi >= std::chrono::milliseconds(kElencoFresco).count();
}

} // namespace vl
