#pragma once
// Whether a stroke with a discrete tip (needles, pen tips) falls back to a plain vector line.
// It never does: tipped strokes are always drawn with their tips, in bakes as live.

#include <QString>

#include <optional>

namespace veldc::canvas {

inline bool discreteTipUsesVectorFallback(const std::optional<QString>& /*brushId*/)
{
    return false;
}

} // namespace veldc::canvas
