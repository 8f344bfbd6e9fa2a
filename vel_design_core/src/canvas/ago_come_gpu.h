#pragma once
// Needle footprints as the GPU needle program draws them: the footprint record of a needle
// preset (the uniforms of the program), the coverage of the footprint's models, the
// footprint texture, and the bundle geometry of true-size needle groupings.

#include "vel_design_core/src/tattoo_needle_preset.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace veldc::canvas {

struct ImprontaAgo {
    double radius = 0;       // px, before the engine's scale
    double centerNeedle = 1; // 1 when a ring has a centre needle
    double clusterSpread = 0;
    double dotMicro = 0.24;
    double edgeFade = 0;
    int footprint = 0;       // 0 rl model, 1 ring, 2 curved row, 4 row, 5 line, 10+ true size
    double needleCount = 7;

    bool operator==(const ImprontaAgo&) const = default;
};

// One needle of a bundle, in bundle units (neighbouring needles of a row are 1 apart).
struct AgoDelFascio {
    double intensity = 1;
    double dot = 0;
    double along = 0;
    double across = 0;
};

ImprontaAgo improntaAgo(const std::optional<TattooNeedlePreset>& preset, double size,
                        std::optional<int> aghiPenna = std::nullopt, std::optional<double> agoPx = std::nullopt);
ImprontaAgo improntaAgoVera(TattooNeedlePreset preset, std::optional<int> count, double needlePx);

double anelloRosetta(int n);
double larghezzaFascioInAghi(NeedleFamily family, int n);
AgoDelFascio agoDelFascio(NeedleFamily family, int n, int i);
NeedleFamily famigliaDaImpronta(int code);

double aaGpu(double halfSize);
double alphaImprontaAgo(const ImprontaAgo& f, double u, double v, double aa);
double alphaRoundLiner7(double u, double v, double aa);
double alphaGrappoloAghi(const ImprontaAgo& f, double u, double v, double aa);
double alphaAghiVeri(const ImprontaAgo& f, double u, double v, double aa);

// N × N RGBA bytes of the footprint of `preset` at size 1 (coverage in alpha, white).
QByteArray pixelImprontaAgoGpu(int n, const std::optional<TattooNeedlePreset>& preset);

// The dot size that the skin's age grows.
double raggioAgoImpronta(const ImprontaAgo& f);
// The growth of a needle dot after `years` in the skin (years within 0..10).
double crescitaAnniUv(double years, double size);
// Whether stamps of the footprint turn with the stroke (rows do, round bundles do not).
bool improntaSeguiDirezione(const ImprontaAgo& f);

// Needle tips drawn like the GPU: ids beginning "pen.tip." or "machine.tip.".
bool usaAgoComeGpu(const std::optional<QString>& brushId);
std::optional<TattooNeedlePreset> presetAgoDaBrushId(const std::optional<QString>& brushId);

} // namespace veldc::canvas
