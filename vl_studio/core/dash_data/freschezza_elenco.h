#pragma once
// When the conversation list was last read from the back end (local clock), process-wide; the
// freshness rule (elencoDaRileggere) compares it with now.

#include <QDateTime>

#include <optional>

namespace vl {

class FreschezzaElenco {
public:
    static void letto();
    static std::optional<QDateTime> lettoIl();
    // Forgets the stamp (tests).
    static void azzera();
};

} // namespace vl
