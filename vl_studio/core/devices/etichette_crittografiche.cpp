#include "vl_studio/core/devices/etichette_crittografiche.h"

namespace vl::etichette {

QByteArray deviceId()
{
    return QByteArrayLiteral(VL_DEVICE_ID_LABEL);
}

} // namespace vl::etichette
