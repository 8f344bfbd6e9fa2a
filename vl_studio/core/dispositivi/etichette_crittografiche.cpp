#include "vl_studio/core/dispositivi/etichette_crittografiche.h"

namespace vl::etichette {

QByteArray deviceId()
{
    return QByteArrayLiteral(VL_DEVICE_ID_LABEL);
}

} // namespace vl::etichette
