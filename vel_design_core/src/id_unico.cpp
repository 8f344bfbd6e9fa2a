#include "vel_design_core/src/id_unico.h"

#include <chrono>

namespace veldc {

namespace {

qint64 g_lastIssued = 0;
std::function<qint64()> g_testClock;

qint64 nowMillis()
{
    if (g_testClock)
        return g_testClock();
    return currentMicrosSinceEpoch() / 1000;
}

} // namespace

qint64 currentMicrosSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

QString idUnico(const QString& prefix)
{
    const qint64 now = nowMillis();
    g_lastIssued = now > g_lastIssued ? now : g_lastIssued + 1;
    return prefix + QLatin1Char('_') + QString::number(g_lastIssued);
}

void setIdUnicoClockForTests(std::function<qint64()> clock, bool resetCounter)
{
    g_testClock = std::move(clock);
    if (resetCounter)
        g_lastIssued = 0;
}

} // namespace veldc
