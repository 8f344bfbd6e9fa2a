#include "vel_design_core/src/brush_tips.h"

#include "vel_design_core/src/record_json.h"
#include "vel_design_core/src/seeded_random.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldc {

namespace {

constexpr int kMaxTipSide = 1024;

QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(clampReal(alpha, 0, 1))); }

QImage blankTip(int size)
{
    QImage image(std::clamp(size, 1, kMaxTipSide), std::clamp(size, 1, kMaxTipSide), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Fills `square` with a radial gradient from `centre`; past the radius the last stop holds.
void fillRadial(QPainter& painter, const QRectF& square, QPointF centre, double radius,
                std::initializer_list<std::pair<double, double>> stops)
{
    QRadialGradient gradient(centre, radius);
    gradient.setSpread(QGradient::PadSpread);
    for (const auto& [at, alpha] : stops)
        gradient.setColorAt(at, white(alpha));
    painter.fillRect(square, gradient);
}

void fillDot(QPainter& painter, QPointF centre, double radius, double alpha)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(alpha));
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

QImage BrushTips::solidCircle()
{
    QImage image = blankTip(64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRadial(painter, QRectF(1, 1, 62, 62), QPointF(32, 32), 31, {{0, 1}, {0.92, 0.92}, {1, 0}});
    return image;
}

QImage BrushTips::softCircle(int size, double softness)
{
    QImage image = blankTip(size);
    const double s = image.width();
    const double c = s / 2;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRadial(painter, QRectF(0, 0, s, s), QPointF(c, c), c,
               {{0, 1}, {clampReal(softness, 0.1, 0.6), 0.75 * clampReal(softness, 0, 0.8)}, {1, 0}});
    return image;
}

QImage BrushTips::grain(int size, double density)
{
    QImage image = blankTip(size);
    const double s = image.width();
    const double b = s / 2;
    const double r = b - 1;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (r > 0)
        fillRadial(painter, QRectF(b - r, b - r, 2 * r, 2 * r), QPointF(b, b), r, {{0, 0.85}, {0.55, 0.25}, {1, 0}});
    SeededRandom random(42);
    const qint64 dots = std::clamp<qint64>(roundHalfAway(s * s * clampReal(density, 0, 4) * 0.056), 0, 1'000'000);
    for (qint64 k = 0; k < dots && r > 0; ++k) {
        const double theta = random.nextDouble() * 2 * std::numbers::pi;
        const double d = random.nextDouble() * r;
        const double fade = 1 - d / r;
        const double alpha = clampReal((random.nextDouble() * 0.85 + 0.15) * fade * fade, 0, 1);
        const double radius = random.nextDouble() * 1.4 + 0.6;
        fillDot(painter, QPointF(b + std::cos(theta) * d, b + std::sin(theta) * d), radius, alpha);
    }
    return image;
}

QImage BrushTips::charcoal()
{
    QImage image = blankTip(82);
    const QPointF centre(41, 41);
    constexpr double kRadius = 40;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRadial(painter, QRectF(1, 1, 80, 80), centre, kRadius, {{0, 0.92}, {0.48, 0.38}, {1, 0}});

    SeededRandom random(17);
    for (int k = 0; k < 36; ++k) {
        const double theta = random.nextDouble() * 2 * std::numbers::pi;
        const double d = random.nextDouble() * kRadius * 0.35;
        const double length = (random.nextDouble() * 0.62 + 0.18) * kRadius;
        const double width = random.nextDouble() * 1.85 + 0.45;
        const double fade = 1 - d / kRadius;
        const double alpha = clampReal((random.nextDouble() * 0.55 + 0.12) * fade * fade, 0, 1);
        const QPointF direction(std::cos(theta), std::sin(theta));
        const QPointF p = centre + direction * d;
        QPen pen(white(alpha), width, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(p - direction * (length / 2), p + direction * (length / 2));
    }
    const int specks = static_cast<int>(roundHalfAway(82 * 82 * 0.068));
    for (int k = 0; k < specks; ++k) {
        const double theta = random.nextDouble() * 2 * std::numbers::pi;
        const double d = random.nextDouble() * kRadius;
        const double fade = 1 - d / kRadius;
        const double alpha = (random.nextDouble() * 0.55 + 0.12) * fade * fade;
        const double radius = random.nextDouble() * 1.1 + 0.35;
        fillDot(painter, centre + QPointF(std::cos(theta), std::sin(theta)) * d, radius, alpha);
    }
    return image;
}

} // namespace veldc
