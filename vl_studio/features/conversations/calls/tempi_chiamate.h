#pragma once
// The waits of the call screens, in one place so that tests can shorten them: how long a call
// may ring, how long a missed or taken-elsewhere panel stays before closing, how long the
// ringer leaves the system's own call screen to take a call first, and the duration ticker.

#include "platform/state/provider.h"

#include <chrono>

namespace vl::conversations {

struct TempiChiamate {
    std::chrono::milliseconds squillo{60000};
    std::chrono::milliseconds chiusuraPannello{2000};
    std::chrono::milliseconds attesaSistema{2500};
    std::chrono::milliseconds battito{1000};
};

inline const velplat::Provider<TempiChiamate> tempiChiamateProvider(
    QStringLiteral("tempi_chiamate"), [](velplat::Ref&) { return TempiChiamate{}; });

} // namespace vl::conversations
