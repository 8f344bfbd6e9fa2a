#pragma once
// The one note the marketing agent keeps about the studio: a text per account, stored with the
// account-scoped preferences and carried in backups under the same key.
//
// Reads and writes go to the in-memory preference store (saved in the background), so the
// operations complete at once; UI thread only.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

class MemoriaAgenteMarketing {
public:
    static inline const QString kChiave = QStringLiteral("marketing_agent_memoria");
    static constexpr int kLunghezzaMassima = 4000;

    // The account's memory, or an empty text.
    static QString leggi();
    // Stores the trimmed text, cut to its first kLunghezzaMassima characters; a blank text
    // forgets the memory instead.
    static void scrivi(const QString& testo);
    // Removes the account's memory.
    static void dimentica();

    // {"marketing_agent_memoria": text} (an empty text included), or nothing when it cannot be
    // read: the backup then goes on without it.
    static std::optional<nlohmann::ordered_json> nelBackup();
    // Takes the memory from a backup's map only when it is a non-blank text and the account
    // has none: a restore never overwrites an existing memory.
    static void rimettiDalBackup(const nlohmann::ordered_json& backup);
};

} // namespace vl
