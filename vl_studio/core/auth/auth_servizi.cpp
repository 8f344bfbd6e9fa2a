#include "vl_studio/core/auth/auth_servizi.h"

#include "vl_studio/core/utils/file_privati.h"

namespace vl {

AuthServizi AuthServizi::predefiniti()
{
    AuthServizi servizi;
    servizi.dimenticaPdfAperti = [] { return vl::dimenticaPdfAperti(); };
    return servizi;
}

} // namespace vl
