#include "vel_design_core/src/filters/filtri_livello.h"

#include <algorithm>
#include <cmath>

namespace veldc::filtri {

namespace {

constexpr int kMaxPasso = 400;

void requireSize(const QByteArray& rgba, int w, int h)
{
    if (w < 0 || h < 0 || qint64(rgba.size()) != qint64(w) * h * 4)
        throw FiltroError("raster bytes do not match " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
}

uchar clampByte(double v)
{
    return static_cast<uchar>(std::clamp(std::round(v), 0.0, 255.0));
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Coverage of a pixel for the halftone: 0 when transparent, else its opacity times how dark
// it is.
double copertura(const uchar* p)
{
    if (p[3] == 0)
        return 0;
    const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    return (p[3] / 255.0) * (1 - 0.85 * luma / 255.0);
}

} // namespace

QByteArray applicaFiltro(const QByteArray& rgba, int w, int h, const SceltaFiltro& scelta)
{
    switch (scelta.filtro) {
    case FiltroLivello::puntini: return puntini(rgba, w, h, scelta.grandezza, scelta.angolo);
    case FiltroLivello::sfoca:
        return sfoca(rgba, w, h,
                     std::isnan(scelta.grandezza) ? 0 : static_cast<int>(std::clamp(std::round(scelta.grandezza), -1.0, 1e6)));
    case FiltroLivello::mosso: return mosso(rgba, w, h, scelta.grandezza, scelta.angolo);
    case FiltroLivello::grana: return grana(rgba, w, h, scelta.quanto);
    }
    requireSize(rgba, w, h);
    return rgba;
}

std::vector<float> premoltiplica(const QByteArray& rgba)
{
    std::vector<float> out(std::size_t(rgba.size()));
    const auto* p = reinterpret_cast<const uchar*>(rgba.constData());
    for (qsizetype o = 0; o + 3 < rgba.size(); o += 4) {
        const float a = p[o + 3];
        out[std::size_t(o)] = p[o] * a / 255.0f;
        out[std::size_t(o) + 1] = p[o + 1] * a / 255.0f;
        out[std::size_t(o) + 2] = p[o + 2] * a / 255.0f;
        out[std::size_t(o) + 3] = a;
    }
    return out;
}

QByteArray dividi(const std::vector<float>& working)
{
    QByteArray out(qsizetype(working.size()), '\0');
    auto* d = reinterpret_cast<uchar*>(out.data());
    for (std::size_t o = 0; o + 3 < working.size(); o += 4) {
        const double a = working[o + 3];
        if (!(a >= 0.5))
            continue;
        for (int c = 0; c < 3; ++c)
            d[o + c] = clampByte(working[o + c] * 255.0 / a);
        d[o + 3] = clampByte(a);
    }
    return out;
}

std::vector<float> scatola(const std::vector<float>& working, int w, int h, int b, bool lungoLeRighe)
{
    std::vector<float> out(working.size());
    const int lines = lungoLeRighe ? h : w;
    const int length = lungoLeRighe ? w : h;
    const std::size_t stride = lungoLeRighe ? 4 : std::size_t(w) * 4;
    const double divisor = 2.0 * b + 1;
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = lungoLeRighe ? std::size_t(line) * w * 4 : std::size_t(line) * 4;
        const auto sample = [&](int i) { return base + std::size_t(i) * stride; };
        double sum[4] = {0, 0, 0, 0};
        for (int i = 0; i <= std::min(b, length - 1); ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += working[sample(i) + c];
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c)
                out[sample(i) + c] = static_cast<float>(sum[c] / divisor);
            if (i - b >= 0)
                for (int c = 0; c < 4; ++c)
                    sum[c] -= working[sample(i - b) + c];
            if (i + b + 1 < length)
                for (int c = 0; c < 4; ++c)
                    sum[c] += working[sample(i + b + 1) + c];
        }
    }
    return out;
}

int raggioScatola(int raggio)
{
    return std::clamp(static_cast<int>(std::ceil(raggio / 1.7)), 1, kMaxPasso);
}

QByteArray puntini(const QByteArray& rgba, int w, int h, double grandezza, double angolo)
{
    requireSize(rgba, w, h);
    const double s = std::isnan(grandezza) ? 2.0 : std::clamp(grandezza, 2.0, 200.0);
    const double theta = std::isfinite(angolo) ? radians(angolo) : 0.0;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const auto* src = reinterpret_cast<const uchar*>(rgba.constData());
    QByteArray out(rgba.size(), '\0');
    auto* dst = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = x * cs + y * sn;
            const double v = -x * sn + y * cs;
            const double cu = std::floor(u / s) * s + s / 2;
            const double cv = std::floor(v / s) * s + s / 2;
            const double sx = std::round(cu * cs - cv * sn);
            const double sy = std::round(cu * sn + cv * cs);
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            const uchar* sample = src + (std::size_t(sy) * w + std::size_t(sx)) * 4;
            const double c = copertura(sample);
            if (c <= 0.02)
                continue;
            const double radius = std::sqrt(c) * (s / 2) * 1.15;
            const double d = std::hypot(u - cu, v - cv);
            const double opacity = std::clamp(radius - d + 0.5, 0.0, 1.0);
            if (opacity <= 0)
                continue;
            uchar* p = dst + (std::size_t(y) * w + x) * 4;
            p[0] = sample[0];
            p[1] = sample[1];
            p[2] = sample[2];
            p[3] = clampByte(opacity * 255);
        }
    }
    return out;
}

QByteArray sfoca(const QByteArray& rgba, int w, int h, int raggio)
{
    requireSize(rgba, w, h);
    if (raggio < 1)
        return QByteArray(rgba.constData(), rgba.size());
    const int b = raggioScatola(raggio);
    std::vector<float> working = premoltiplica(rgba);
    for (int pass = 0; pass < 3; ++pass) {
        working = scatola(working, w, h, b, true);
        working = scatola(working, w, h, b, false);
    }
    return dividi(working);
}

QByteArray mosso(const QByteArray& rgba, int w, int h, double lunghezza, double angolo)
{
    requireSize(rgba, w, h);
    const int n = std::isnan(lunghezza) ? 1 : static_cast<int>(std::clamp(std::round(lunghezza), 1.0, double(kMaxPasso)));
    if (n <= 1)
        return QByteArray(rgba.constData(), rgba.size());
    const std::vector<float> working = premoltiplica(rgba);
    std::vector<float> out(working.size());
    const double theta = std::isfinite(angolo) ? radians(angolo) : 0.0;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < n; ++k) {
                const double t = k - (n - 1) / 2.0;
                const double sx = std::round(x + t * cs);
                const double sy = std::round(y + t * sn);
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    continue;
                const std::size_t o = (std::size_t(sy) * w + std::size_t(sx)) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += working[o + c];
            }
            const std::size_t o = (std::size_t(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[o + c] = static_cast<float>(sum[c] / n);
        }
    }
    return dividi(out);
}

QByteArray grana(const QByteArray& rgba, int w, int h, double quanto)
{
    requireSize(rgba, w, h);
    const double q = std::isnan(quanto) ? 0.0 : std::clamp(quanto, 0.0, 1.0);
    QByteArray out(rgba.constData(), rgba.size());
    auto* p = reinterpret_cast<uchar*>(out.data());
    quint64 state = 171;
    for (qsizetype o = 0; o < out.size(); o += 4) {
        state = (state * 1103515245ull + 12345ull) % (quint64(1) << 31);
        if (p[o + 3] == 0)
            continue;
        const double f = double(state >> 8) / 8388608.0;
        p[o + 3] = clampByte(p[o + 3] * (1 - q * f));
        const double g = std::round(40 * q * (f - 0.5));
        for (int c = 0; c < 3; ++c)
            p[o + c] = clampByte(p[o + c] + g);
    }
    return out;
}

} // namespace veldc::filtri
