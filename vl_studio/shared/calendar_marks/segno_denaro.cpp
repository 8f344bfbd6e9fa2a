#include "vl_studio/shared/calendar_marks/segno_denaro.h"

namespace vl {

SegnoDenaro segnoDenaroDi(const AccontoVista& deposit)
{
    switch (deposit.stato) {
    case StatoAcconto::incassato:
        return SegnoDenaro::pagato;
    case StatoAcconto::promessoContanti:
        return SegnoDenaro::contantiPromessi;
    case StatoAcconto::rimborsato:
    case StatoAcconto::scaduto:
    case StatoAcconto::annullato:
    case StatoAcconto::sconosciuto:
        break;
    }
    return SegnoDenaro::senzaAcconto;
}

} // namespace vl
