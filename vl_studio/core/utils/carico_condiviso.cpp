#include "vl_studio/core/utils/carico_condiviso.h"

#include <qcoro/qcorosignal.h>

namespace vl {

QCoro::Task<> CaricoCondiviso::attendi()
{
    while (!m_finito) {
        auto fine = qCoro(this, &CaricoCondiviso::concluso);
        co_await fine;
    }
}

void CaricoCondiviso::concludi(std::exception_ptr errore)
{
    m_errore = std::move(errore);
    m_finito = true;
    Q_EMIT concluso();
}

} // namespace vl

#include "moc_carico_condiviso.cpp"
