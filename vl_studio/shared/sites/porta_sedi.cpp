#include "vl_studio/shared/sites/porta_sedi.h"

namespace vl {

std::optional<VoceSede> VistaSedi::currentSede() const
{
    for (const VoceSede& sede : sedi) {
        if (sede.studioId == currentStudioId)
            return sede;
    }
    if (sedi.isEmpty())
        return std::nullopt;
    return sedi.first();
}

} // namespace vl
