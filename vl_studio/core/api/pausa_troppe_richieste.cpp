#include "vl_studio/core/api/pausa_troppe_richieste.h"

#include <algorithm>

namespace vl {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kFirstPause = 5s;
constexpr std::chrono::milliseconds kLongestPause = 60s;
constexpr int kMaxExponent = 10;

} // namespace

std::chrono::milliseconds PausaTroppeRichieste::segna(const std::optional<QString>& retryAfter,
                                                      std::chrono::milliseconds now)
{
    ++m_count;
    bool isNumber = false;
    const qlonglong seconds = retryAfter.value_or(QString()).trimmed().toLongLong(&isNumber);
    std::chrono::milliseconds pause;
    if (isNumber && seconds >= 0) {
        // Held before multiplying: a huge header must not overflow.
        pause = std::chrono::seconds(std::min<qlonglong>(seconds, 3600));
    } else {
        const int exponent = std::clamp(m_count - 1, 0, kMaxExponent);
        pause = kFirstPause * (1LL << exponent);
    }
    pause = std::min(pause, kLongestPause);
    const std::chrono::milliseconds end = now + pause;
    // A shorter pause never shortens one already running.
    if (!m_end || end > *m_end)
        m_end = end;
    return pause;
}

void PausaTroppeRichieste::riuscita()
{
    m_count = 0;
}

std::chrono::milliseconds PausaTroppeRichieste::restante(std::chrono::milliseconds now) const
{
    if (!m_end)
        return 0ms;
    return std::max(*m_end - now, std::chrono::milliseconds(0));
}

} // namespace vl
