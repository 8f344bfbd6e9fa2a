#pragma once
// A byte count as a person reads it.

#include <QString>

namespace vl {

// "1023 B", "2 KB" (no decimals), "1.5 MB" (one), "1.00 GB" (two); units of 1024, halves
// rounded up, the decimal separator always a point.
QString byteLeggibili(qint64 byte);

} // namespace vl
