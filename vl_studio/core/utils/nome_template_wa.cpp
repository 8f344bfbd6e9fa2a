#include "vl_studio/core/utils/nome_template_wa.h"

namespace vl {

QString normalizeWaOutreachTemplateName(const QString& nome)
{
    QString pulito = nome.trimmed();
    pulito.remove(QLatin1Char('('));
    pulito.remove(QLatin1Char(')'));
    return pulito.trimmed();
}

} // namespace vl
