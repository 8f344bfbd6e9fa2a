#pragma once
// One step of a section's guided tour, and the tours of the studio's sections.

#include <QString>

#include <optional>
#include <vector>

namespace vl {

struct PassoGuida {
    QString titolo; // text key of the title
    QString testo;  // text key of the body
    // The object name of the widget the step is about; none: the whole page.
    std::optional<QString> bersaglio;

    bool operator==(const PassoGuida&) const = default;
};

// The three steps of a section's tour ("tutorial.sezioni.<id>.<n>_t" and ".<n>" as texts);
// an empty list for an id without a tour.
std::vector<PassoGuida> passiGuidaSezione(const QString& sectionId);
// The section ids that have a tour, in a fixed order.
std::vector<QString> sezioniConGuida();

} // namespace vl
