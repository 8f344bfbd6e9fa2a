#include "vl_studio/core/devices/turno_asincrono.h"

#include <qcoro/qcorosignal.h>

namespace vl {

QCoro::Task<> TurnoAsincrono::prendi()
{
    while (m_occupato) {
        auto liberazione = qCoro(this, &TurnoAsincrono::liberato);
        co_await liberazione;
    }
    m_occupato = true;
}

void TurnoAsincrono::lascia()
{
    m_occupato = false;
    Q_EMIT liberato();
}

} // namespace vl

#include "moc_turno_asincrono.cpp"
