#pragma once
// Paper grain of stamp brushes: the square grey tile a grained brush carries (from a grain
// asset, from the user's image, or generated), and the per-stamp opacity factor it gives.
// Tile maths runs on a worker; every write to a brush's grain fields happens on the UI thread.

#include "vel_design_core/src/stamp_brush.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace veldc {

// The GPU engine's grain reference: view grain scale and grain offset.
struct RiferimentoGrana {
    double k = 1;
    double offsetX = 0;
    double offsetY = 0;

    bool operator==(const RiferimentoGrana&) const = default;
    QString toString() const;
    static RiferimentoGrana neutral() { return {}; }
};

inline constexpr int kGrainTileSide = 256;

// The n x n grey tile of `seed` (row-major, index x + n * y); the same bytes for the same
// arguments on every run. n is kept within 1..4096.
QByteArray proceduralGrainTileBytes(int n, std::int64_t seed);

// A 256 x 256 grey tile sampled from `image` by nearest neighbour (luma of its RGB).
QByteArray resizeToSquareLuma(const QImage& image);

// The seed of a brush's own procedural tile.
std::int64_t defaultGrainSeed(const StampBrush& brush);

QCoro::Task<void> ensureGrainResourcesForBrush(StampBrushPtr brush);
QCoro::Task<void> refreshGrainResourcesForBrush(StampBrushPtr brush);
QCoro::Task<void> installProceduralGrainTile(StampBrushPtr brush, std::optional<std::int64_t> seed = std::nullopt);
// A missing or broken asset falls back to a procedural tile, with a debug line.
QCoro::Task<void> attachAssetGrainTile(StampBrushPtr brush);
// Only for a brush with grain on; the image stays the caller's.
QCoro::Task<void> attachGrainTileFromImage(StampBrushPtr brush, QImage image);

// The asset bundle's root ("data/assets" beside the program unless set); grain textures lie
// under "packages/vel_design_core/assets/grain/" in it.
void setDesignAssetRoot(const QString& folder);
QString designAssetRoot();

struct StampBrushGrain {
    // 0.08..1, exactly 1 when grain is off or too shallow to matter. Allocates nothing.
    static double grainOpacityMultiplier(const StampBrush& brush, QPointF point);
};

// Two octaves of hashed cell noise, 0..1.
double stampBrushGrainHashNoise(QPointF point, std::int64_t seed, double rotation, double scale);

} // namespace veldc
