#include "vel_design_core/src/color/mappa_sfumatura.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace veldc::colore {

namespace {

void requireStops(const std::vector<quint32>& stops)
{
    if (stops.size() < 2)
        throw std::invalid_argument("gradient map needs at least two colour stops");
}

} // namespace

quint32 coloreNellaScala(const std::vector<quint32>& stops, double t)
{
    requireStops(stops);
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    const int n = static_cast<int>(stops.size());
    const double p = t * (n - 1);
    const int i = std::min(static_cast<int>(std::floor(p)), n - 2);
    const double f = p - i;
    quint32 out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double a = (stops[std::size_t(i)] >> shift) & 0xFF;
        const double b = (stops[std::size_t(i) + 1] >> shift) & 0xFF;
        const auto v = static_cast<quint32>(std::clamp(std::lround(a + (b - a) * f), 0L, 255L));
        out |= v << shift;
    }
    return out;
}

QByteArray coloriAlPostoDeiGrigi(const QByteArray& rgba, const std::vector<quint32>& stops)
{
    requireStops(stops);
    if (rgba.size() % 4 != 0)
        throw std::invalid_argument("gradient map: byte count is not a whole number of pixels");
    std::array<quint32, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = coloreNellaScala(stops, i / 255.0);
    QByteArray out(rgba.size(), '\0');
    const auto* src = reinterpret_cast<const uchar*>(rgba.constData());
    auto* dst = reinterpret_cast<uchar*>(out.data());
    for (qsizetype o = 0; o < rgba.size(); o += 4) {
        const int alpha = src[o + 3];
        if (alpha == 0)
            continue;
        const long luma = std::clamp(std::lround((299.0 * src[o] + 587.0 * src[o + 1] + 114.0 * src[o + 2]) / 1000.0),
                                     0L, 255L);
        const quint32 entry = table[std::size_t(luma)];
        dst[o] = uchar((entry >> 16) & 0xFF);
        dst[o + 1] = uchar((entry >> 8) & 0xFF);
        dst[o + 2] = uchar(entry & 0xFF);
        dst[o + 3] = uchar(std::lround(alpha * double(entry >> 24) / 255.0));
    }
    return out;
}

} // namespace veldc::colore
