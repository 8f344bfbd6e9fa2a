#include "vel_design_core/src/canvas/elements/paper_grain.h"

#include <cmath>
#include <cstdint>

namespace veldc::canvas {

QString grainPictureKey(const QSizeF& size, bool lightBackground, double strength)
{
    return QStringLiteral("%1x%2_%3_%4")
        .arg(std::llround(size.width()))
        .arg(std::llround(size.height()))
        .arg(std::llround(strength * 100))
        .arg(lightBackground ? QStringLiteral("true") : QStringLiteral("false"));
}

std::vector<GrainDot> grainDots(const QSizeF& size, bool lightBackground, double strength)
{
    std::vector<GrainDot> dots;
    const std::uint32_t seed = lightBackground ? 2011u : 7331u;
    for (double x = 0; x < size.width() + kGrainCell; x += kGrainCell) {
        for (double y = 0; y < size.height() + kGrainCell; y += kGrainCell) {
            const auto i = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(x / kGrainCell)));
            const auto j = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(y / kGrainCell)));
            // Unsigned arithmetic wraps; only the low 31 bits count.
            const std::uint32_t g = (i * 374761393u + j * 668265263u + seed) & 0x7fffffffu;
            const double u = (g % 10001u) / 10000.0;
            const double v = ((g >> 8) % 10001u) / 10000.0;
            const double a = (u * 0.04 + 0.022) * strength;
            QColor color = lightBackground ? QColor(0, 0, 0) : QColor(255, 255, 255);
            color.setAlphaF(static_cast<float>(std::clamp(lightBackground ? a : a * 0.85, 0.0, 1.0)));
            const QPointF centre((u - 0.5) * kGrainCell * 0.35 + x, (v - 0.5) * kGrainCell * 0.35 + y);
            dots.push_back({centre, color});
        }
    }
    return dots;
}

void drawCanvasPaperGrain(QPainter& painter, const QSizeF& size, bool lightBackground, double strength)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const GrainDot& dot : grainDots(size, lightBackground, strength)) {
        painter.setBrush(dot.color);
        painter.drawEllipse(dot.centre, kGrainDotRadius, kGrainDotRadius);
    }
    painter.restore();
}

QPicture buildGrainPicture(const QSizeF& size, bool lightBackground, double strength)
{
    return grainPictureCache().findOrInsert(grainPictureKey(size, lightBackground, strength), [&] {
        QPicture picture;
        QPainter recorder(&picture);
        drawCanvasPaperGrain(recorder, size, lightBackground, strength);
        recorder.end();
        return picture;
    });
}

LruCache<QString, QPicture>& grainPictureCache()
{
    static LruCache<QString, QPicture> cache(kGrainCacheCapacity);
    return cache;
}

} // namespace veldc::canvas
