#pragma once
// Remembers, per signed-in studio, that a section's guide has been closed. Nothing reads the
// mark back to decide whether the guide opens: it only records that the tour was seen.

#include <QString>

namespace vl {

class MemoriaGuidaPrefs {
public:
    MemoriaGuidaPrefs() = delete;

    // "guida_sezione_" followed by the section id (scoped by RareveDcopedPrefs when stored).
    static QString chiave(const QString& sectionId);
    // Stores the mark as true for the current studio; a failing write is logged, never thrown.
    static void segnaVista(const QString& sectionId);
};

} // namespace vl
