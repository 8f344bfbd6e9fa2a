#include "vl_studio/core/vault/vlsbak_fonte.h"

#include "vl_studio/core/vault/vlsbak_exception.h"

namespace vl {

QCoro::Task<QByteArray> VlsbakFonteInMemoria::leggi(qint64 inizio, qint64 fine)
{
    if (inizio < 0 || fine < inizio || fine > m_byte.size())
        throw VlsbakException(QStringLiteral("TRONCATO"), QStringLiteral("intervallo fuori dal file"));
    co_return m_byte.mid(inizio, fine - inizio);
}

} // namespace vl
