#pragma once
// When a list shown earlier is stale enough to be read from the back end again.

#include <QDateTime>

#include <chrono>
#include <optional>

namespace vl {

inline constexpr std::chrono::seconds kElencoFresco{20};

// No when it was never read; yes when 20 s or more have passed since, or when the clock went back.
bool elencoDaRileggere(const std::optional<QDateTime>& letto, const QDateTime& ora);

} // namespace vl
