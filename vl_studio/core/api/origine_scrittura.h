#pragma once
// The write origin of this launch: sent as "X-Vel-Origine" with every write, so the realtime
// events that echo our own writes can be told apart.

#include <QString>

namespace vl {

// 8 characters of a-z and 0-9 from the secure random source, made at first use, fixed until
// the process ends.
QString origineDiQuestoAvvio();

// Whether a method writes: POST, PUT, PATCH or DELETE, in any case.
bool metodoCheScrive(const QString& method);

} // namespace vl
