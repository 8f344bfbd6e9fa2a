#include "vl_studio/core/utils/apri_con_il_sistema.h"

#include "vl_studio/core/utils/file_errors.h"

#include <QDesktopServices>
#include <QUrl>

namespace vl {

void apriPercorsoConIlSistema(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw SystemOpenError(path);
}

} // namespace vl
