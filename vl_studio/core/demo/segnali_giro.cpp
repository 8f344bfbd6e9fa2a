#include "vl_studio/core/demo/segnali_giro.h"

namespace vl {

SegnaliGiro& SegnaliGiro::canale()
{
    static SegnaliGiro* unico = new SegnaliGiro; // lives as long as the process
    return *unico;
}

void SegnaliGiro::manda(const QString& nome)
{
    Q_EMIT canale().segnale(nome);
}

} // namespace vl

#include "moc_segnali_giro.cpp"
