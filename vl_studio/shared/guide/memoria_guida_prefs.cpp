#include "vl_studio/shared/guide/memoria_guida_prefs.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDebug>

#include <exception>

namespace vl {

QString MemoriaGuidaPrefs::chiave(const QString& sectionId)
{
    return QStringLiteral("guida_sezione_") + sectionId;
}

void MemoriaGuidaPrefs::segnaVista(const QString& sectionId)
{
    // The tour has already closed: a lost mark costs nothing but a log line.
    try {
        RareveDcopedPrefs::setBool(chiave(sectionId), true);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[guida] segnaVista" << sectionId << error.what();
    }
}

} // namespace vl
