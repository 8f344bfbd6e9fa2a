#pragma once
// A tattoo's age in the skin: dots that spread and dim, pigment that shifts, and the tip
// images of true-size needle bundles. Drawn once and kept in bounded process-wide caches.

#include "vel_design_core/src/canvas/ago_come_gpu.h"
#include "vel_design_core/src/canvas/lru_cache.h"

#include <QColor>
#include <QImage>

namespace veldc::canvas {

// The pigment after `years` (0..10): thinner and drifting towards a cool grey-blue.
QColor pigmentoInvecchiato(const QColor& color, double years);

// The opacity factor of an aged cluster: 1 for the round-liner model.
double tintaAnniFascio(int footprint, double years, double clusterSpread);

// The tip with dots grown by `growth` (spread) and faded by `tint`; the image itself for a
// growth of 0.0025 or less. Cached per source image and quantised growth and tint.
QImage puntaAgoInvecchiata(const QImage& tip, double growth, double tint);

// A 192 × 192 white image of the true-size bundle of `family` with `count` needles.
QImage punteAMisuraVera(NeedleFamily family, int count);

inline constexpr std::size_t kAgedTipCacheCapacity = 64;
inline constexpr std::size_t kTrueSizeTipCacheCapacity = 64;
LruCache<quint64, QImage>& agedTipCache();
LruCache<int, QImage>& trueSizeTipCache();

} // namespace veldc::canvas
