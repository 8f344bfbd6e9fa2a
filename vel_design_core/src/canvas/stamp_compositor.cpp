#include "vel_design_core/src/canvas/stamp_compositor.h"

#include "vel_design_core/src/stamp_render_policy.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QRgba64>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veldc::canvas {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double kFixed = 65536.0; // 16.16 texel coordinates, as the raster engine keeps them
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffULL;

// A premultiplied ARGB32 pixel spread to one channel per 16-bit lane, and back.
inline std::uint64_t spread(std::uint32_t p)
{
    return (std::uint64_t(p) | (std::uint64_t(p) << 24)) & kLanes;
}

inline std::uint32_t gather(std::uint64_t lanes)
{
    return std::uint32_t(lanes) | std::uint32_t(lanes >> 24);
}

// x * a / 255 per channel, rounded the way the raster engine's byte multiply rounds.
inline std::uint32_t byteMul(std::uint32_t p, std::uint32_t a)
{
    std::uint64_t t = spread(p) * a;
    t = ((t + ((t >> 8) & kLanes) + 0x0080008000800080ULL) >> 8) & kLanes;
    return gather(t);
}

// (x * (256 - w) + y * w) / 256 per channel, truncated, on spread pixels.
inline std::uint64_t lerp256(std::uint64_t x, std::uint64_t y, std::uint32_t w)
{
    return ((x * (256 - w) + y * w) >> 8) & kLanes;
}

// Bilinear with 4-bit weights (0..16 each way), one truncation, on spread pixels.
inline std::uint64_t bilinear16(std::uint64_t tl, std::uint64_t tr, std::uint64_t bl, std::uint64_t br,
                                std::uint32_t dx, std::uint32_t dy)
{
    const std::uint32_t xy = dx * dy;
    const std::uint64_t sum = tl * (256 - 16 * dx - 16 * dy + xy) + tr * (16 * dx - xy) + bl * (16 * dy - xy) + br * xy;
    return (sum >> 8) & kLanes;
}

// The raster engine's bilinear fetches, chosen by the texel steps of one device pixel as it
// chooses them: 8-bit weights for mild scales (rows first) and for more than 8x zoom, 4-bit
// weights for stronger down-scales and for turned stamps.
enum class Filter { scaleRowsFirst, weights256, weights16 };

Filter filterFor(const QTransform& inv, int fdx, int fdy)
{
    constexpr int kOne = 65536;
    if (fdy == 0) {
        if (std::abs(fdx) <= 2 * kOne)
            return Filter::scaleRowsFirst;
        return std::abs(inv.m22()) < 1.0 / 8 ? Filter::weights256 : Filter::weights16;
    }
    return std::abs(inv.m11()) < 1.0 / 8 || std::abs(inv.m22()) < 1.0 / 8 ? Filter::weights256 : Filter::weights16;
}

// Source-over with the pixel's coverage (0..255).
inline void blendOver(std::uint32_t& d, std::uint32_t s, std::uint32_t coverage)
{
    if (coverage < 255)
        s = byteMul(s, coverage);
    if (s >= 0xff000000u)
        d = s;
    else if (s != 0)
        d = s + byteMul(d, 255 - (s >> 24));
}

// The device rectangle the painter may paint in, or false for a clip that is not one.
bool deviceArea(const QPainter& painter, const QImage& target, QRect& area)
{
    area = target.rect();
    if (!painter.hasClipping())
        return true;
    const QTransform& world = painter.worldTransform();
    if (world.type() > QTransform::TxScale)
        return false;
    const QRegion clip = painter.clipRegion();
    if (clip.rectCount() > 1)
        return false;
    const QRectF mapped = world.mapRect(QRectF(clip.boundingRect()));
    const QRect device(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                       QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    area = area.intersected(device);
    return true;
}

bool canServe(QPainter& painter, const QImage& tip)
{
    if (!painter.isActive() || painter.paintEngine() == nullptr
        || painter.paintEngine()->type() != QPaintEngine::Raster || painter.device() == nullptr
        || painter.device()->devType() != QInternal::Image)
        return false;
    const auto* target = static_cast<const QImage*>(painter.device());
    return target->format() == QImage::Format_ARGB32_Premultiplied
           && tip.format() == QImage::Format_ARGB32_Premultiplied && !tip.isNull() && painter.opacity() >= 1.0
           && painter.worldTransform().type() < QTransform::TxProject;
}

// The x range [first, last] where `value(x) = start + slope * x` lies within [low, high].
void narrow(double start, double slope, double low, double high, double& first, double& last)
{
    if (std::abs(slope) < 1e-12) {
        if (start < low || start > high) {
            first = 1;
            last = 0;
        }
        return;
    }
    double a = (low - start) / slope;
    double b = (high - start) / slope;
    if (a > b)
        std::swap(a, b);
    first = std::max(first, a);
    last = std::min(last, b);
}

// The stamp's square as the pixel loop needs it: texel-space inverse transform, the pixel
// scale of each texel axis, and the tinted texel table.
struct Square {
    QTransform inv;
    int tw = 0;
    int th = 0;
    double pxPerU = 0;
    double pxPerV = 0;
    double uMargin = 0;
    double vMargin = 0;
    double uCap = 0;
    double vCap = 0;
    int fdx = 0;
    int fdy = 0;
    const std::uint32_t* texels = nullptr;
    qsizetype texelStride = 0;
    const std::uint64_t* tinted = nullptr;
};

// The pixel's share of the square (0..255), from the distances of its centre to the edges.
inline int coverageAt(const Square& sq, double u, double v)
{
    const double covU = std::min(std::min(u * sq.pxPerU, (sq.tw - u) * sq.pxPerU) + 0.5, std::min(sq.uCap, 1.0));
    const double covV = std::min(std::min(v * sq.pxPerV, (sq.th - v) * sq.pxPerV) + 0.5, std::min(sq.vCap, 1.0));
    if (!(covU > 0) || !(covV > 0))
        return 0;
    return int(covU * covV * 255 + 0.5);
}

template<Filter filter>
void blendRow(const Square& sq, std::uint32_t* line, int y, const QRect& bounds)
{
    const QTransform& inv = sq.inv;
    const double cy = y + 0.5;
    // u, v at the centre of pixel x: row + slope * (x + 0.5).
    const double uRow = inv.m21() * cy + inv.dx();
    const double vRow = inv.m22() * cy + inv.dy();
    double first = bounds.left();
    double last = bounds.right();
    narrow(uRow + 0.5 * inv.m11(), inv.m11(), -sq.uMargin, sq.tw + sq.uMargin, first, last);
    narrow(vRow + 0.5 * inv.m12(), inv.m12(), -sq.vMargin, sq.th + sq.vMargin, first, last);
    const int x0 = std::max(bounds.left(), int(std::floor(first)));
    const int x1 = std::min(bounds.right(), int(std::ceil(last)));
    if (x0 > x1)
        return;
    // Pixels wholly inside the square: a margin inside every edge.
    int inner0 = x1 + 1;
    int inner1 = x1;
    if (sq.uCap >= 1 && sq.vCap >= 1) {
        double a = x0;
        double b = x1;
        narrow(uRow + 0.5 * inv.m11(), inv.m11(), sq.uMargin, sq.tw - sq.uMargin, a, b);
        narrow(vRow + 0.5 * inv.m12(), inv.m12(), sq.vMargin, sq.th - sq.vMargin, a, b);
        inner0 = int(std::ceil(a)) + 1;
        inner1 = int(std::floor(b)) - 1;
    }
    const double cx0 = x0 + 0.5;
    int fx = int((inv.m21() * cy + inv.m11() * cx0 + inv.dx()) * kFixed) - 32768;
    int fy = int((inv.m22() * cy + inv.m12() * cx0 + inv.dy()) * kFixed) - 32768;
    const int lastX = sq.tw - 1;
    const int lastY = sq.th - 1;
    const std::uint64_t* tinted = sq.tinted;
    for (int x = x0; x <= x1; ++x, fx += sq.fdx, fy += sq.fdy) {
        int coverage = 255;
        if (x < inner0 || x > inner1) {
            const double cx = x + 0.5;
            coverage = coverageAt(sq, inv.m11() * cx + uRow, inv.m12() * cx + vRow);
            if (coverage <= 0)
                continue;
        }
        int tx1 = fx >> 16;
        int ty1 = fy >> 16;
        int tx2;
        int ty2;
        if (tx1 < 0)
            tx1 = tx2 = 0;
        else if (tx1 >= lastX)
            tx1 = tx2 = lastX;
        else
            tx2 = tx1 + 1;
        if (ty1 < 0)
            ty1 = ty2 = 0;
        else if (ty1 >= lastY)
            ty1 = ty2 = lastY;
        else
            ty2 = ty1 + 1;
        const std::uint32_t* row1 = sq.texels + ty1 * sq.texelStride;
        const std::uint32_t* row2 = sq.texels + ty2 * sq.texelStride;
        const std::uint32_t a11 = row1[tx1] >> 24;
        const std::uint32_t a12 = row1[tx2] >> 24;
        const std::uint32_t a21 = row2[tx1] >> 24;
        const std::uint32_t a22 = row2[tx2] >> 24;
        if ((a11 | a12 | a21 | a22) == 0)
            continue;
        const std::uint32_t distx = (std::uint32_t(fx) & 0xffff) >> 8;
        const std::uint32_t disty = (std::uint32_t(fy) & 0xffff) >> 8;
        std::uint64_t sample;
        if constexpr (filter == Filter::scaleRowsFirst)
            sample = lerp256(lerp256(tinted[a11], tinted[a21], disty), lerp256(tinted[a12], tinted[a22], disty), distx);
        else if constexpr (filter == Filter::weights256)
            sample = lerp256(lerp256(tinted[a11], tinted[a12], distx), lerp256(tinted[a21], tinted[a22], distx), disty);
        else
            sample = bilinear16(tinted[a11], tinted[a12], tinted[a21], tinted[a22], (distx + 8) >> 4, (disty + 8) >> 4);
        blendOver(line[x], gather(sample), std::uint32_t(coverage));
    }
}

} // namespace

bool StampCompositor::drawTurnedTip(QPainter& painter, const QImage& tip, QPointF at, double rotation, double half,
                                    const QColor& color, double opacity)
{
    if (!canServe(painter, tip))
        return false;
    const auto& target = *static_cast<const QImage*>(painter.device());
    QRect area;
    if (!deviceArea(painter, target, area))
        return false;
    if (!(half > 0) || area.isEmpty())
        return true;

    // The texel-to-device transform built with the same steps as QPainter's (translate,
    // rotate, then the target square over the tip's rectangle), so both invert the same matrix.
    const int tw = tip.width();
    const int th = tip.height();
    QTransform m = painter.worldTransform();
    m.translate(at.x(), at.y());
    if (rotation != 0)
        m.rotate(rotation * kRadToDeg);
    m.translate(-half, -half);
    m.scale(2 * half / tw, 2 * half / th);
    bool invertible = false;
    const QTransform inv = m.inverted(&invertible);
    if (!invertible)
        return true;

    // srcIn tint: a texel's colour depends only on its alpha.
    const QColor tint = stampTintColor(color, opacity);
    const std::uint32_t tintArgb = qPremultiply(tint.rgba64()).toArgb32();
    if (tintArgb == 0)
        return true;
    // Consecutive stamps of a stroke mostly share their tint; one table per thread.
    thread_local std::uint32_t tableTint = 0;
    thread_local std::uint64_t tinted[256] = {};
    if (tableTint != tintArgb) {
        for (std::uint32_t a = 0; a < 256; ++a)
            tinted[a] = spread(byteMul(tintArgb, a));
        tableTint = tintArgb;
    }

    // An unturned tip at its own size under a translation: QPainter copies it unfiltered with
    // its corner on the nearest pixel.
    if (rotation == 0 && painter.worldTransform().type() <= QTransform::TxTranslate && 2 * half == tw
        && 2 * half == th) {
        QTransform shift = painter.worldTransform();
        shift.translate(at.x(), at.y());
        const QRectF placed = QRectF(-half, -half, 2 * half, 2 * half).translated(shift.dx(), shift.dy());
        const int left = qRound(placed.x());
        const int top = qRound(placed.y());
        const QRect copy = QRect(left, top, qRound(placed.right()) - left, qRound(placed.bottom()) - top)
                               .intersected(QRect(left, top, tw, th))
                               .intersected(area);
        auto* pixels = const_cast<uchar*>(target.constBits());
        for (int y = copy.top(); y <= copy.bottom(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * target.bytesPerLine());
            const auto* texel = reinterpret_cast<const std::uint32_t*>(tip.constScanLine(y - top)) - left;
            for (int x = copy.left(); x <= copy.right(); ++x)
                if (const std::uint32_t a = texel[x] >> 24)
                    blendOver(line[x], gather(tinted[a]), 255);
        }
        return true;
    }

    // Device pixels one texel step moves, to turn texel distances into device pixels.
    const double uPerPx = std::hypot(inv.m11(), inv.m21());
    const double vPerPx = std::hypot(inv.m12(), inv.m22());
    if (!(uPerPx > 0) || !(vPerPx > 0))
        return true;
    const QRect bounds = m.mapRect(QRectF(0, 0, tw, th)).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(area);
    if (bounds.isEmpty())
        return true;

    Square sq;
    sq.inv = inv;
    sq.tw = tw;
    sq.th = th;
    sq.pxPerU = 1 / uPerPx;
    sq.pxPerV = 1 / vPerPx;
    sq.uMargin = 0.5 * uPerPx;
    sq.vMargin = 0.5 * vPerPx;
    sq.uCap = tw / uPerPx;
    sq.vCap = th / vPerPx;
    sq.fdx = int(inv.m11() * kFixed);
    sq.fdy = int(inv.m12() * kFixed);
    sq.texels = reinterpret_cast<const std::uint32_t*>(tip.constBits());
    sq.texelStride = tip.bytesPerLine() / 4;
    sq.tinted = tinted;
    // The buffer the paint engine itself writes into; a detaching scanLine() could move it.
    auto* pixels = const_cast<uchar*>(target.constBits());
    const qsizetype stride = target.bytesPerLine();
    const Filter filter = filterFor(inv, sq.fdx, sq.fdy);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        switch (filter) {
        case Filter::scaleRowsFirst: blendRow<Filter::scaleRowsFirst>(sq, line, y, bounds); break;
        case Filter::weights256: blendRow<Filter::weights256>(sq, line, y, bounds); break;
        case Filter::weights16: blendRow<Filter::weights16>(sq, line, y, bounds); break;
        }
    }
    return true;
}

} // namespace veldc::canvas
