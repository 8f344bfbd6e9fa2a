#include "vel_design_core/src/stamp_render_policy.h"

#include "vel_design_core/src/record_json.h"

#include <QDebug>

namespace veldc {

QString stampTintModeName(StampTintMode mode)
{
    switch (mode) {
    case StampTintMode::srcIn: return QStringLiteral("StampTintMode.srcIn");
    }
    return {};
}

StampTintMode resolveStampTintMode(bool /*rasterBake*/) { return StampTintMode::srcIn; }

QColor stampTintColor(const QColor& color, double opacity)
{
    QColor tint = color.toRgb();
    tint.setAlphaF(static_cast<float>(clampReal(opacity, 0, 1)));
    return tint;
}

QImage tintedStamp(const QImage& tip, const QRectF& source, const QColor& color, double opacity)
{
    const QRect area = source.toAlignedRect().intersected(tip.rect());
    if (tip.isNull() || area.isEmpty())
        return {};
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage(QPoint(0, 0), tip, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), stampTintColor(color, opacity));
    return out;
}

bool drawTintedStampImageRect(QPainter& painter, const QRectF& destination, const QImage& tip, const QColor& color,
                              bool rasterBake, double opacity, const QRectF& source, const StampPaint& base)
{
    (void)resolveStampTintMode(rasterBake);
    const QImage stamp = tintedStamp(tip, source, color, opacity);
    if (stamp.isNull())
        return true;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, base.antiAlias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, base.smoothFilter);
    painter.setCompositionMode(base.compositionMode);
    painter.drawImage(destination, stamp);
    painter.restore();
    return true;
}

StampBrushPtr stampBrushForBake(const std::optional<QString>& brushId, const QString& context)
{
    if (!brushId) {
        logStampBakeSkip(QStringLiteral("brush_id_null"), context);
        return nullptr;
    }
    StampBrushPtr brush = BrushRegistry::instance().byId(brushId);
    if (!brush) {
        logStampBakeSkip(QStringLiteral("brush_not_registered"), context, brushId);
        return nullptr;
    }
    if (brush->tipImage.isNull())
        logStampBakeSkip(QStringLiteral("tip_image_null"), context, brushId);
    return brush;
}

void logStampBakeSkip(const QString& code, const QString& context, const std::optional<QString>& brushId)
{
    qInfo().noquote() << QStringLiteral("[stamp_bake] code=%1 brushId=%2 context=%3")
                             .arg(code, brushId.value_or(QString()), context);
}

} // namespace veldc
