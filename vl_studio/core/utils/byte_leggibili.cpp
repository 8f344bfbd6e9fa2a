#include "vl_studio/core/utils/byte_leggibili.h"

#include <cmath>

namespace vl {

namespace {

constexpr qint64 kKb = 1024;
constexpr qint64 kMb = kKb * 1024;
constexpr qint64 kGb = kMb * 1024;

// Rounds half away from zero first: printf-style formatting would round 2.5 to 2.
QString conDecimali(qint64 byte, qint64 unita, int decimali, const char* simbolo)
{
    const double scala = std::pow(10.0, decimali);
    const double arrotondato = std::round(double(byte) / double(unita) * scala) / scala;
    return QString::number(arrotondato, 'f', decimali) + QLatin1Char(' ') + QLatin1String(simbolo);
}

} // namespace

QString byteLeggibili(qint64 byte)
{
    if (byte < kKb)
        return QString::number(byte) + QStringLiteral(" B");
    if (byte < kMb)
        return conDecimali(byte, kKb, 0, "KB");
    if (byte < kGb)
        return conDecimali(byte, kMb, 1, "MB");
    return conDecimali(byte, kGb, 2, "GB");
}

} // namespace vl
