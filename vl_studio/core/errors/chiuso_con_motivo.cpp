#include "vl_studio/core/errors/chiuso_con_motivo.h"

namespace vl::detail {

QString testoChiuso(const char* classe, const QString& motivo, const QString& messaggio)
{
    QString testo = QLatin1String(classe) + QLatin1Char('(') + motivo;
    if (!messaggio.isEmpty())
        testo += QStringLiteral(": ") + messaggio;
    return testo + QLatin1Char(')');
}

QString testoRifiuto(const char* classe, const QString& codice, int status)
{
    return QLatin1String(classe) + QStringLiteral("(%1, stato: %2)").arg(codice).arg(status);
}

} // namespace vl::detail
