#pragma once
// When a sensitive action needs a fresh biometric check, and the lock state record.

#include <chrono>
#include <optional>

namespace velimp {

using Istante = std::chrono::system_clock::time_point;

// One successful check covers this long; measured on the local clock.
inline constexpr std::chrono::seconds kFinestraConferma{120};

// False when the feature is not usable (off or unsupported); true without a last
// confirmation, or when the time since it is negative (a clock that went back) or at least
// kFinestraConferma; false otherwise.
bool serveConferma(bool usabile, Istante ora, std::optional<Istante> ultimaConferma);

struct StatoBlocco {
    // A person is signed in.
    bool sessioneAperta = false;
    // A system check is running.
    bool verificaInCorso = false;

    // Unchanged while the session state is loading.
    StatoBlocco conSessione(bool aperta, bool caricando) const;
    StatoBlocco verificaIniziata() const;
    StatoBlocco verificaFinita() const;

    friend bool operator==(const StatoBlocco&, const StatoBlocco&) = default;
};

} // namespace velimp
