#include "vel_design_core/src/canvas/ago_come_gpu.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

constexpr double kPi = 3.14159265358979323846;

double smoothstep(double e0, double e1, double x)
{
    const double u = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

int innerCount(int n)
{
    if (n <= 5)
        return 0;
    if (n <= 11)
        return 1;
    if (n <= 18)
        return 3;
    return 7;
}

int familyCode(NeedleFamily family)
{
    switch (family) {
    case NeedleFamily::rl: return 0;
    case NeedleFamily::rs: return 1;
    case NeedleFamily::rm: return 2;
    case NeedleFamily::mg: return 4;
    case NeedleFamily::fl: return 5;
    }
    return 0;
}

int needlesOf(const std::optional<TattooNeedlePreset>& preset, std::optional<int> aghiPenna)
{
    const int n = aghiPenna ? *aghiPenna : (preset ? TattooNeedlePresetX::needleCount(*preset) : 7);
    return std::clamp(n, 3, 64);
}

} // namespace

ImprontaAgo improntaAgo(const std::optional<TattooNeedlePreset>& preset, double size, std::optional<int> aghiPenna,
                        std::optional<double> agoPx)
{
    if (preset && agoPx && *agoPx > 0)
        return improntaAgoVera(*preset, aghiPenna, *agoPx);
    if (!preset)
        return ImprontaAgo{size, 1, 0, 0.24, 0, 0, 7};
    const int n = needlesOf(preset, aghiPenna);
    const NeedleFamily family = TattooNeedlePresetX::family(*preset);
    if (family == NeedleFamily::rl)
        return ImprontaAgo{size * (0.055 * n + 0.62), 1, 0, 0.24, 0, 0, static_cast<double>(n)};
    const double b = std::clamp(TattooNeedlePresetX::baseDotRadius(*preset) * 0.55
                                    * (family == NeedleFamily::rs ? 1.15 : 1.0),
                                0.5, 1.7);
    const double d = (n - 1) * 0.5 * 1.7 * b;
    const double e = std::max(1.6 * b + d, 2.6 * b);
    ImprontaAgo f;
    f.radius = e;
    f.centerNeedle = family == NeedleFamily::rs && n % 2 == 1 ? 1 : 0;
    f.clusterSpread = std::clamp(d / e, 0.05, 0.95);
    f.dotMicro = std::clamp(b / e, 0.03, 0.5);
    f.edgeFade = family == NeedleFamily::rm ? 0.72 : 0;
    f.footprint = familyCode(family);
    f.needleCount = n;
    return f;
}

ImprontaAgo improntaAgoVera(TattooNeedlePreset preset, std::optional<int> count, double needlePx)
{
    const int n = needlesOf(preset, count);
    const NeedleFamily family = TattooNeedlePresetX::family(preset);
    const double w = larghezzaFascioInAghi(family, n);
    ImprontaAgo f;
    f.radius = (w / 2) * needlePx / 0.865;
    f.centerNeedle = 0;
    f.clusterSpread = 2 / w;
    f.dotMicro = 0.575 * 2 / w;
    f.edgeFade = family == NeedleFamily::rm ? 0.2 : 0;
    f.footprint = 10 + familyCode(family);
    f.needleCount = n;
    return f;
}

double anelloRosetta(int n)
{
    const int k = innerCount(n);
    const double ring = n - k > 1 ? 0.5 / std::sin(kPi / (n - k)) : 0.0;
    double floor = 0;
    switch (k) {
    case 1: floor = 1; break;
    case 3: floor = 1 + 1 / std::sqrt(3.0); break;
    case 7: floor = 2; break;
    default: break;
    }
    return std::max(ring, floor);
}

double larghezzaFascioInAghi(NeedleFamily family, int n)
{
    const double x = n - 1;
    switch (family) {
    case NeedleFamily::rl: return 2 * (anelloRosetta(n) + 0.65);
    case NeedleFamily::rs: return 2 * (1.2 * anelloRosetta(n) + 0.575);
    case NeedleFamily::rm: return 0.9 * x + 1.4;
    case NeedleFamily::mg: return 0.85 * x + 1.4;
    case NeedleFamily::fl: return x + 1.5;
    }
    return x + 1.5;
}

AgoDelFascio agoDelFascio(NeedleFamily family, int n, int i)
{
    const double c = i - (n - 1) / 2.0;
    switch (family) {
    case NeedleFamily::fl: return {1, 0.75, c, 0};
    case NeedleFamily::rl:
    case NeedleFamily::rs: {
        const bool rs = family == NeedleFamily::rs;
        const double s = rs ? 1.2 : 1.0;
        const double e = rs ? 0.575 : 0.65;
        const int k = innerCount(n);
        const double ring = anelloRosetta(n);
        const auto onRing = [&](double a, double r) {
            return AgoDelFascio{1, e, std::cos(a + kPi / 2) * r * s, std::sin(a + kPi / 2) * r * s};
        };
        if (i < k) {
            if (k == 1)
                return {1, std::max(e, ring * s - e - 0.05), 0, 0};
            if (k == 7) {
                if (i == 0)
                    return {1, e, 0, 0};
                return onRing((i - 1) * 2 * kPi / 6, 1);
            }
            return onRing(i * 2 * kPi / 3, 1 / std::sqrt(3.0));
        }
        const double a = (i - k) * 2 * kPi / std::max(n - k, 1);
        return {1, e, std::cos(a + 0.32) * ring * s, std::sin(a + 0.32) * ring * s};
    }
    case NeedleFamily::mg:
    case NeedleFamily::rm: {
        const double q = n < 2 ? 0.0 : 2.0 * i / (n - 1) - 1;
        const double across0 = i % 2 == 1 ? 0.43 : -0.43;
        if (family == NeedleFamily::mg)
            return {1, 0.7, c * 0.85, across0};
        const double g = 0.2 * q * q;
        const double w = larghezzaFascioInAghi(NeedleFamily::rm, n);
        return {std::max(1 - g, 0.4), 0.7 * std::max(1 - 0.7 * g, 0.5), c * 0.9, across0 + (1 - q * q) * w * 0.08};
    }
    }
    return {};
}

NeedleFamily famigliaDaImpronta(int code)
{
    switch (((code % 10) + 10) % 10) {
    case 1: return NeedleFamily::rs;
    case 2: return NeedleFamily::rm;
    case 3:
    case 4: return NeedleFamily::mg;
    case 5: return NeedleFamily::fl;
    default: return NeedleFamily::rl;
    }
}

double aaGpu(double halfSize)
{
    return std::max(1 / std::max(halfSize, 1.0), 0.02);
}

double alphaImprontaAgo(const ImprontaAgo& f, double u, double v, double aa)
{
    if (f.footprint >= 10)
        return alphaAghiVeri(f, u, v, aa);
    if (f.footprint != 0 && f.clusterSpread >= 0.001)
        return alphaGrappoloAghi(f, u, v, aa);
    return alphaRoundLiner7(u, v, aa);
}

double alphaRoundLiner7(double u, double v, double aa)
{
    constexpr double d = 0.6;
    const double w = 0.016 * d + 0.01;
    const double m = (0.18 * d + 0.86) * 0.54;
    const double r = 0.1 * d + 0.2;
    const auto dist = [&](double x, double y) { return std::hypot(u - x, v - y) / 0.24; };
    double e = dist(std::sin(2.3 * d) * w * 0.35, std::cos(1.7 * d) * w * 0.35);
    for (int i = 1; i <= 6; ++i) {
        const double f = (i - 1) * kPi / 3;
        const double di = dist(std::cos(f) * m + std::sin(2.3 * f + 0.4) * w, std::sin(f) * m + std::cos(1.7 * f) * w);
        const double o = std::abs(e - di);
        const double h = std::max(r - o, 0.0) / r;
        e = std::min(e, di) - h * h * h * r / 6;
    }
    return std::clamp(1 - smoothstep(std::clamp(1 - 1.1 * aa, 0.0, 1.0), 1, e), 0.0, 1.0);
}

double alphaGrappoloAghi(const ImprontaAgo& f, double u, double v, double aa)
{
    constexpr double d = 0.6;
    const int n = static_cast<int>(std::floor(std::clamp(f.needleCount + 0.5, 1.0, 64.0)));
    const double h = std::max(f.dotMicro, 0.02);
    const double l = std::clamp(1 - 1.05 * aa, 0.0, 1.0);
    const auto cov = [&](double px, double py, double s) {
        return std::clamp(1 - smoothstep(l, 1, std::hypot(u - px, v - py) / s), 0.0, 1.0);
    };
    double best = 0;
    if (f.footprint == 1) {
        int m = std::max(n, 1);
        if (f.centerNeedle > 0.5) {
            m = std::max(n - 1, 1);
            best = cov(0, 0, h);
        }
        const double spread = f.clusterSpread;
        const double w = 0.012 * d + 0.008;
        for (int i = 0; i < std::min(m, 64); ++i) {
            const double a = i * 2 * kPi / m + 0.32;
            best = std::max(best, cov(std::cos(a) * spread + std::sin(2.3 * a + 0.4) * w,
                                      std::sin(a) * spread + std::cos(1.7 * a) * w, h));
        }
        return best;
    }
    const double ct = std::cos(kPi / 2);
    const double st = std::sin(kPi / 2);
    for (int i = 0; i < std::min(n, 64); ++i) {
        const double s = n < 2 ? 0.0 : 2.0 * i / (n - 1) - 1;
        const double fade = (f.footprint == 4 || f.footprint == 5) ? 0.0 : f.edgeFade;
        const double size = std::max(1 - 0.7 * s * s * fade, 0.3);
        const double weight = std::max(1 - s * s * fade, 0.15);
        const double across = f.footprint == 5 ? 0.0 : (i % 2 == 1 ? 2 * h : -2 * h);
        const double bend = f.footprint == 2 ? (1 - s * s) * f.clusterSpread * 0.2 : 0.0;
        const double along = s * f.clusterSpread;
        const double x = ct * along - st * (across + bend);
        const double y = st * along + ct * (across + bend);
        best = std::max(best, cov(x, y, size * h) * weight);
    }
    return best;
}

double alphaAghiVeri(const ImprontaAgo& f, double u, double v, double aa)
{
    const int n = static_cast<int>(std::floor(std::clamp(f.needleCount + 0.5, 1.0, 64.0)));
    const NeedleFamily family = famigliaDaImpronta(f.footprint);
    const double g = std::max(f.clusterSpread, 0.0001);
    const double ct = std::cos(kPi / 2);
    const double st = std::sin(kPi / 2);
    double remaining = 1;
    for (int i = 0; i < n; ++i) {
        const AgoDelFascio needle = agoDelFascio(family, n, i);
        const double t = needle.dot * g * 0.7;
        const double boost = 1.6 * aa > t ? 1.6 * aa / t : 1.0;
        const double soft = std::clamp(0.6 * aa / t + 0.15, 0.025, 0.6);
        const double cx = (ct * needle.along - st * needle.across) * g;
        const double cy = (st * needle.along + ct * needle.across) * g;
        const double w = std::hypot(u - cx, v - cy) / t;
        const double a = std::clamp((w - (1 - soft)) / (2 * soft), 0.0, 1.0);
        const double c = std::clamp(std::clamp(1 - a * a * (3 - 2 * a), 0.0, 1.0) * boost, 0.0, 1.0);
        remaining *= 1 - c * needle.intensity * 0.8;
    }
    return (1 - remaining) * 0.825;
}

QByteArray pixelImprontaAgoGpu(int n, const std::optional<TattooNeedlePreset>& preset)
{
    n = std::clamp(n, 1, 4096);
    const ImprontaAgo f = improntaAgo(preset, 1);
    const double half = n / 2.0;
    const double aa = aaGpu(half);
    QByteArray bytes(n * n * 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double a = alphaImprontaAgo(f, (j + 0.5) / half - 1, (i + 0.5) / half - 1, aa);
            if (a > 0) {
                unsigned char* px = out + (i * n + j) * 4;
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<unsigned char>(std::clamp(static_cast<int>(std::lround(a * 255)), 0, 255));
            }
        }
    }
    return bytes;
}

double raggioAgoImpronta(const ImprontaAgo& f)
{
    if (f.footprint > 9)
        return f.clusterSpread * 0.5;
    if (f.footprint == 0 || f.clusterSpread < 0.001)
        return 0.24;
    return std::max(f.dotMicro, 0.02);
}

double crescitaAnniUv(double years, double size)
{
    return std::clamp(years, 0.0, 10.0) * 0.14 * size;
}

bool improntaSeguiDirezione(const ImprontaAgo& f)
{
    if (f.footprint == 0 || f.clusterSpread < 0.001)
        return false;
    return f.footprint != 1 && f.footprint != 10 && f.footprint != 11;
}

bool usaAgoComeGpu(const std::optional<QString>& brushId)
{
    return brushId
           && (brushId->startsWith(QStringLiteral("pen.tip.")) || brushId->startsWith(QStringLiteral("machine.tip.")));
}

std::optional<TattooNeedlePreset> presetAgoDaBrushId(const std::optional<QString>& brushId)
{
    if (!usaAgoComeGpu(brushId))
        return std::nullopt;
    const QString name = brushId->mid(brushId->lastIndexOf(QLatin1Char('.')) + 1);
    return needlePresetFromName(name);
}

} // namespace veldc::canvas
