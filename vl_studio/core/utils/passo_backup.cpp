#include "vl_studio/core/utils/passo_backup.h"

namespace vl {

QString toString(PassoBackup passo)
{
    switch (passo) {
    case PassoBackup::raccolgo:
        return QStringLiteral("PassoBackup.raccolgo");
    case PassoBackup::cifro:
        return QStringLiteral("PassoBackup.cifro");
    case PassoBackup::carico:
        return QStringLiteral("PassoBackup.carico");
    case PassoBackup::verifico:
        return QStringLiteral("PassoBackup.verifico");
    }
    Q_UNREACHABLE();
}

} // namespace vl
