#pragma once
// The sheet's paper grain: faint dots on a 13-unit lattice, jittered by a fixed hash so the
// grain never moves, black on a light background and white on a dark one. Recorded once per
// rounded size, strength and background into a process-wide picture cache that keeps only
// the most recently used few.

#include "vel_design_core/src/canvas/lru_cache.h"

#include <QColor>
#include <QPainter>
#include <QPicture>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace veldc::canvas {

inline constexpr double kGrainCell = 13;
inline constexpr double kGrainDotRadius = 0.55;
inline constexpr std::size_t kGrainCacheCapacity = 8;

struct GrainDot {
    QPointF centre;
    QColor color; // with its alpha
};

// "<width>x<height>_<strength × 100>_<true|false>", each number rounded.
QString grainPictureKey(const QSizeF& size, bool lightBackground, double strength);

// The dots of a sheet of `size`, one cell past the right and bottom edges.
std::vector<GrainDot> grainDots(const QSizeF& size, bool lightBackground, double strength);

void drawCanvasPaperGrain(QPainter& painter, const QSizeF& size, bool lightBackground, double strength);

// The cached picture for the key of these arguments, recorded on first use.
QPicture buildGrainPicture(const QSizeF& size, bool lightBackground, double strength);

LruCache<QString, QPicture>& grainPictureCache();

} // namespace veldc::canvas
