#pragma once
// How the CPU painter tints a white stamp tip with the stroke colour and draws it, and how it
// finds the brush of a stroke to be drawn with stamps (logging every stroke it must skip).

#include "vel_design_core/src/stamp_brush.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace veldc {

// srcIn: the tint replaces the tip's colour, the tip's alpha stays.
enum class StampTintMode { srcIn };

QString stampTintModeName(StampTintMode mode); // "StampTintMode.srcIn"
StampTintMode resolveStampTintMode(bool rasterBake);

// The paint settings a stamp takes from the painter's base paint.
struct StampPaint {
    bool antiAlias = true;
    bool smoothFilter = true;
    QPainter::CompositionMode compositionMode = QPainter::CompositionMode_SourceOver;
};

// The colour a tip is tinted with: `color` with its alpha replaced by `opacity` (0..1).
QColor stampTintColor(const QColor& color, double opacity);

// The source rectangle of `tip`, tinted (srcIn), as a premultiplied image of that size.
QImage tintedStamp(const QImage& tip, const QRectF& source, const QColor& color, double opacity);

// Draws the tinted source rectangle of the tip into `destination`; answers true.
bool drawTintedStampImageRect(QPainter& painter, const QRectF& destination, const QImage& tip, const QColor& color,
                              bool rasterBake, double opacity, const QRectF& source, const StampPaint& base);

// The registered brush of a stamp stroke, or none; logs why a stroke is skipped.
StampBrushPtr stampBrushForBake(const std::optional<QString>& brushId, const QString& context);
// One developer log line: "code=<code> brushId=<id> context=<context>".
void logStampBakeSkip(const QString& code, const QString& context, const std::optional<QString>& brushId = std::nullopt);

} // namespace veldc
