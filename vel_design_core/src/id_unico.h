#pragma once
// The one process-wide id counter of layers ("layer"), images ("img"), texts ("txt") and
// sheets ("sheet"). Ids are prefix + "_" + a number that follows the clock in milliseconds and
// is strictly increasing within a run, whatever the prefix and whatever the clock does.
// Used from the UI thread.

#include <QString>

#include <functional>

namespace veldc {

QString idUnico(const QString& prefix);

// Tests replace the clock (milliseconds since the epoch); an empty function restores the
// system clock. Also resets the last number issued when `resetCounter` is true.
void setIdUnicoClockForTests(std::function<qint64()> clock, bool resetCounter = true);

// The current time in microseconds since the epoch (the default stroke seed uses it).
qint64 currentMicrosSinceEpoch();

} // namespace veldc
