#include "vel_design_core/src/canvas/stamp_compositor.h"

#include "vel_design_core/src/canvas/stamp_pixel_math.h"
#include "vel_design_core/src/stamp_render_policy.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QRgba64>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace veldc::canvas {

namespace {

using namespace stamp_pixels;

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double kFixed = 65536.0; // 16.16 texel coordinates, as the raster engine keeps them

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
    // An image is always painted by the raster engine.
    if (!painter.isActive() || painter.device() == nullptr || painter.device()->devType() != QInternal::Image)
        return false;
    const auto* target = static_cast<const QImage*>(painter.device());
    return target->format() == QImage::Format_ARGB32_Premultiplied
           && tip.format() == QImage::Format_ARGB32_Premultiplied && !tip.isNull() && painter.opacity() >= 1.0
           && painter.worldTransform().type() < QTransform::TxProject;
}

// The x range [first, last] where `value(x) = start + slope * x` lies within [low, high].
// `perSlope` is 1 / slope, or 0 for a value that does not change along the row.
inline void narrow(double start, double perSlope, double low, double high, double& first, double& last)
{
    if (perSlope == 0) {
        if (start < low || start > high) {
            first = 1;
            last = 0;
        }
        return;
    }
    double a = (low - start) * perSlope;
    double b = (high - start) * perSlope;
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
    double perSlopeU = 0; // 1 / (texels of u per pixel along a row), 0 when u stays
    double perSlopeV = 0;
    std::uint64_t* columns = nullptr; // room for one blended texel row (tw values)
};

inline double perSlope(double slope)
{
    return std::abs(slope) < 1e-12 ? 0.0 : 1 / slope;
}

// floor and ceil for values well inside the int range, without a library call.
inline int floorInt(double value)
{
    const int i = int(value);
    return i > value ? i - 1 : i;
}

inline int ceilInt(double value)
{
    const int i = int(value);
    return i < value ? i + 1 : i;
}

// The pixel's share of the square (0..255), from the distances of its centre to the edges.
inline int coverageAt(const Square& sq, double u, double v)
{
    const double covU = std::min(std::min(u * sq.pxPerU, (sq.tw - u) * sq.pxPerU) + 0.5, std::min(sq.uCap, 1.0));
    const double covV = std::min(std::min(v * sq.pxPerV, (sq.th - v) * sq.pxPerV) + 0.5, std::min(sq.vCap, 1.0));
    if (!(covU > 0) || !(covV > 0))
        return 0;
    return int(covU * covV * 255 + 0.5);
}

// The columns a row of an unturned square spans: u follows x alone there, so every row spans
// the same ones; worked out on the first row and kept.
struct RowSpan {
    bool known = false;
    bool empty = false;
    int x0 = 0;
    int x1 = 0;
    int inner0 = 0; // columns wholly inside across u
    int inner1 = -1;
    int fx = 0;
};

template<Filter filter>
void blendRow(const Square& sq, std::uint32_t* line, int y, const QRect& bounds, RowSpan& span)
{
    const QTransform& inv = sq.inv;
    const double cy = y + 0.5;
    // u, v at the centre of pixel x: row + slope * (x + 0.5).
    const double uRow = inv.m21() * cy + inv.dx();
    const double vRow = inv.m22() * cy + inv.dy();
    const bool unturned = inv.m21() == 0 && inv.m12() == 0;
    int x0;
    int x1;
    int inner0;
    int inner1;
    int fx;
    if (unturned && span.known) {
        // v is the same along the row: the row is in or out, wholly inside or not.
        if (span.empty || vRow < -sq.vMargin || vRow > sq.th + sq.vMargin)
            return;
        x0 = span.x0;
        x1 = span.x1;
        const bool innerRow = sq.vCap >= 1 && vRow >= sq.vMargin && vRow <= sq.th - sq.vMargin;
        inner0 = innerRow ? span.inner0 : x1 + 1;
        inner1 = innerRow ? span.inner1 : x1;
        fx = span.fx;
    } else {
        double first = bounds.left();
        double last = bounds.right();
        narrow(uRow + 0.5 * inv.m11(), sq.perSlopeU, -sq.uMargin, sq.tw + sq.uMargin, first, last);
        if (unturned) {
            span.known = true;
            span.empty = first > last;
            if (!span.empty) {
                span.x0 = std::max(bounds.left(), floorInt(first));
                span.x1 = std::min(bounds.right(), ceilInt(last));
                span.empty = span.x0 > span.x1;
                double a = span.x0;
                double b = span.x1;
                narrow(uRow + 0.5 * inv.m11(), sq.perSlopeU, sq.uMargin, sq.tw - sq.uMargin, a, b);
                if (sq.uCap >= 1 && a <= b) {
                    span.inner0 = ceilInt(a);
                    span.inner1 = floorInt(b);
                }
                span.fx = int((inv.m21() * cy + inv.m11() * (span.x0 + 0.5) + inv.dx()) * kFixed) - 32768;
            }
            blendRow<filter>(sq, line, y, bounds, span);
            return;
        }
        narrow(vRow + 0.5 * inv.m12(), sq.perSlopeV, -sq.vMargin, sq.th + sq.vMargin, first, last);
        if (first > last)
            return;
        x0 = std::max(bounds.left(), floorInt(first));
        x1 = std::min(bounds.right(), ceilInt(last));
        if (x0 > x1)
            return;
        // Pixels wholly inside the square: a margin inside every edge.
        inner0 = x1 + 1;
        inner1 = x1;
        if (sq.uCap >= 1 && sq.vCap >= 1) {
            double a = x0;
            double b = x1;
            narrow(uRow + 0.5 * inv.m11(), sq.perSlopeU, sq.uMargin, sq.tw - sq.uMargin, a, b);
            narrow(vRow + 0.5 * inv.m12(), sq.perSlopeV, sq.vMargin, sq.th - sq.vMargin, a, b);
            if (a <= b) {
                inner0 = ceilInt(a);
                inner1 = floorInt(b);
            }
        }
        fx = int((inv.m21() * cy + inv.m11() * (x0 + 0.5) + inv.dx()) * kFixed) - 32768;
    }
    const double cx0 = x0 + 0.5;
    int fy = int((inv.m22() * cy + inv.m12() * cx0 + inv.dy()) * kFixed) - 32768;
    const int lastX = sq.tw - 1;
    const int lastY = sq.th - 1;
    const std::uint64_t* tinted = sq.tinted;
    const auto clampPair = [](int& t1, int& t2, int lastT) {
        if (t1 < 0)
            t1 = t2 = 0;
        else if (t1 >= lastT)
            t1 = t2 = lastT;
        else
            t2 = t1 + 1;
    };
    const auto coverageOf = [&](int x) {
        if (x >= inner0 && x <= inner1)
            return 255;
        const double cx = x + 0.5;
        return coverageAt(sq, inv.m11() * cx + uRow, inv.m12() * cx + vRow);
    };

    if constexpr (filter == Filter::scaleRowsFirst) {
        // The texel rows and their weight stay the same along the row: blend each texel
        // column of the two rows once, then across columns, as the raster engine does.
        int ty1 = fy >> 16;
        int ty2;
        clampPair(ty1, ty2, lastY);
        const std::uint32_t disty = (std::uint32_t(fy) & 0xffff) >> 8;
        const std::uint32_t* row1 = sq.texels + ty1 * sq.texelStride;
        const std::uint32_t* row2 = sq.texels + ty2 * sq.texelStride;
        std::uint64_t* columns = sq.columns;
        const int fxLast = fx + (x1 - x0) * sq.fdx;
        const int lo = std::clamp(std::min(fx, fxLast) >> 16, 0, lastX);
        const int hi = std::clamp((std::max(fx, fxLast) >> 16) + 1, 0, lastX);
        int t = lo;
#if defined(__SSE2__)
        const __m128i weight = weightsOf(disty, disty);
        for (; t + 1 <= hi; t += 2) {
            const __m128i blended = lerp256Pair(pairOf(tinted[row1[t] >> 24], tinted[row1[t + 1] >> 24]),
                                                pairOf(tinted[row2[t] >> 24], tinted[row2[t + 1] >> 24]), weight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + t), blended);
        }
#endif
        for (; t <= hi; ++t)
            columns[std::size_t(t)] = lerp256(tinted[row1[t] >> 24], tinted[row2[t] >> 24], disty);
        // One pixel's two columns, weight and coverage; false when it takes nothing.
        const auto pixel = [&](int x, int at, std::uint64_t& left, std::uint64_t& right, std::uint32_t& weight,
                               int& coverage) {
            int tx1 = at >> 16;
            int tx2;
            clampPair(tx1, tx2, lastX);
            left = columns[std::size_t(tx1)];
            right = columns[std::size_t(tx2)];
            weight = (std::uint32_t(at) & 0xffff) >> 8;
            coverage = (left | right) == 0 ? 0 : coverageOf(x);
            return coverage > 0;
        };
        int x = x0;
#if defined(__SSE2__)
        for (; x + 1 <= x1; x += 2, fx += 2 * sq.fdx) {
            std::uint64_t l0, r0, l1, r1;
            std::uint32_t w0, w1;
            int c0, c1;
            const bool take0 = pixel(x, fx, l0, r0, w0, c0);
            const bool take1 = pixel(x + 1, fx + sq.fdx, l1, r1, w1, c1);
            if (!take0 && !take1)
                continue;
            const __m128i sample = lerp256Pair(pairOf(l0, l1), pairOf(r0, r1), weightsOf(w0, w1));
            blendOverPair(line + x, sample, std::uint32_t(std::max(c0, 0)), std::uint32_t(std::max(c1, 0)));
        }
#endif
        for (; x <= x1; ++x, fx += sq.fdx) {
            std::uint64_t left, right;
            std::uint32_t weight;
            int coverage;
            if (pixel(x, fx, left, right, weight, coverage))
                blendOver(line[x], gather(lerp256(left, right, weight)), std::uint32_t(coverage));
        }
        return;
    }

    // One pixel's four texels (tinted), weights and coverage; false when it takes nothing.
    struct Taps {
        std::uint64_t tl, tr, bl, br;
        std::uint32_t distx, disty;
        int coverage;
    };
    const auto pixel = [&](int x, int atX, int atY, Taps& t) {
        int tx1 = atX >> 16;
        int ty1 = atY >> 16;
        int tx2;
        int ty2;
        clampPair(tx1, tx2, lastX);
        clampPair(ty1, ty2, lastY);
        const std::uint32_t* row1 = sq.texels + ty1 * sq.texelStride;
        const std::uint32_t* row2 = sq.texels + ty2 * sq.texelStride;
        const std::uint32_t a11 = row1[tx1] >> 24;
        const std::uint32_t a12 = row1[tx2] >> 24;
        const std::uint32_t a21 = row2[tx1] >> 24;
        const std::uint32_t a22 = row2[tx2] >> 24;
        t.tl = tinted[a11];
        t.tr = tinted[a12];
        t.bl = tinted[a21];
        t.br = tinted[a22];
        t.distx = (std::uint32_t(atX) & 0xffff) >> 8;
        t.disty = (std::uint32_t(atY) & 0xffff) >> 8;
        t.coverage = (a11 | a12 | a21 | a22) == 0 ? 0 : coverageOf(x);
        return t.coverage > 0;
    };
    const auto sampleOf = [](const Taps& t) {
        if constexpr (filter == Filter::weights256)
            return lerp256(lerp256(t.tl, t.tr, t.distx), lerp256(t.bl, t.br, t.distx), t.disty);
        else
            return bilinear16(t.tl, t.tr, t.bl, t.br, (t.distx + 8) >> 4, (t.disty + 8) >> 4);
    };
    int x = x0;
#if defined(__SSE2__)
    for (; x + 1 <= x1; x += 2, fx += 2 * sq.fdx, fy += 2 * sq.fdy) {
        Taps p0;
        Taps p1;
        const bool take0 = pixel(x, fx, fy, p0);
        const bool take1 = pixel(x + 1, fx + sq.fdx, fy + sq.fdy, p1);
        if (!take0 && !take1)
            continue;
        __m128i sample;
        if constexpr (filter == Filter::weights256) {
            const __m128i wx = weightsOf(p0.distx, p1.distx);
            sample = lerp256Pair(lerp256Pair(pairOf(p0.tl, p1.tl), pairOf(p0.tr, p1.tr), wx),
                                 lerp256Pair(pairOf(p0.bl, p1.bl), pairOf(p0.br, p1.br), wx),
                                 weightsOf(p0.disty, p1.disty));
        } else {
            const std::uint32_t dx0 = (p0.distx + 8) >> 4, dy0 = (p0.disty + 8) >> 4;
            const std::uint32_t dx1 = (p1.distx + 8) >> 4, dy1 = (p1.disty + 8) >> 4;
            const std::uint32_t xy0 = dx0 * dy0, xy1 = dx1 * dy1;
            const __m128i sum = _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(pairOf(p0.tl, p1.tl),
                                              weightsOf(256 - 16 * dx0 - 16 * dy0 + xy0, 256 - 16 * dx1 - 16 * dy1 + xy1)),
                              _mm_mullo_epi16(pairOf(p0.tr, p1.tr), weightsOf(16 * dx0 - xy0, 16 * dx1 - xy1))),
                _mm_add_epi16(_mm_mullo_epi16(pairOf(p0.bl, p1.bl), weightsOf(16 * dy0 - xy0, 16 * dy1 - xy1)),
                              _mm_mullo_epi16(pairOf(p0.br, p1.br), weightsOf(xy0, xy1))));
            sample = _mm_srli_epi16(sum, 8);
        }
        blendOverPair(line + x, sample, std::uint32_t(std::max(p0.coverage, 0)), std::uint32_t(std::max(p1.coverage, 0)));
    }
#endif
    for (; x <= x1; ++x, fx += sq.fdx, fy += sq.fdy) {
        Taps t;
        if (pixel(x, fx, fy, t))
            blendOver(line[x], gather(sampleOf(t)), std::uint32_t(t.coverage));
    }
}

// What a thread keeps between stamps: the last tint and its table of tinted texels by alpha,
// and room for one row of blended texel columns.
struct Scratch {
    bool tintKnown = false;
    QColor color;
    double opacity = 0;
    std::uint32_t tint = 0;
    std::uint64_t tinted[256] = {};
    std::vector<std::uint64_t> columns;
};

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

    const int tw = tip.width();
    const int th = tip.height();
    const QTransform& world = painter.worldTransform();

    // srcIn tint: a texel's colour depends only on its alpha.
    // Consecutive stamps of a stroke mostly share their colour and opacity: the tint and its
    // table are kept per thread and redone only when they change.
    thread_local Scratch scratch;
    if (!scratch.tintKnown || color != scratch.color || opacity != scratch.opacity) {
        const std::uint32_t tintArgb = qPremultiply(stampTintColor(color, opacity).rgba64()).toArgb32();
        if (tintArgb != scratch.tint || !scratch.tintKnown) {
            for (std::uint32_t a = 0; a < 256; ++a)
                scratch.tinted[a] = spread(byteMul(tintArgb, a));
        }
        scratch.tint = tintArgb;
        scratch.color = color;
        scratch.opacity = opacity;
        scratch.tintKnown = true;
    }
    if (scratch.tint == 0)
        return true;
    const std::uint64_t* tinted = scratch.tinted;

    // An unturned tip at its own size under a translation: QPainter copies it unfiltered with
    // its corner on the nearest pixel.
    if (rotation == 0 && world.type() <= QTransform::TxTranslate && 2 * half == tw && 2 * half == th) {
        QTransform shift = world;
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
            int x = copy.left();
#if defined(__SSE2__)
            for (; x + 1 <= copy.right(); x += 2) {
                const std::uint32_t a0 = texel[x] >> 24;
                const std::uint32_t a1 = texel[x + 1] >> 24;
                if ((a0 | a1) != 0)
                    blendOverPair(line + x, pairOf(tinted[a0], tinted[a1]), 255, 255);
            }
#endif
            for (; x <= copy.right(); ++x)
                if (const std::uint32_t a = texel[x] >> 24)
                    blendOver(line[x], gather(tinted[a]), 255);
        }
        return true;
    }

    // The texel-to-device transform built with the same steps as QPainter's (translate,
    // rotate, then the target square over the tip's rectangle), so both invert the same matrix.
    QTransform m = world;
    m.translate(at.x(), at.y());
    if (rotation != 0)
        m.rotate(rotation * kRadToDeg);
    m.translate(-half, -half);
    m.scale(2 * half / tw, 2 * half / th);
    bool invertible = false;
    const QTransform inv = m.inverted(&invertible);
    if (!invertible)
        return true;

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
    if (scratch.columns.size() < std::size_t(tw))
        scratch.columns.resize(std::size_t(tw));
    sq.columns = scratch.columns.data();
    sq.perSlopeU = perSlope(inv.m11());
    sq.perSlopeV = perSlope(inv.m12());
    // The buffer the paint engine itself writes into; a detaching scanLine() could move it.
    auto* pixels = const_cast<uchar*>(target.constBits());
    const qsizetype stride = target.bytesPerLine();
    const Filter filter = filterFor(inv, sq.fdx, sq.fdy);
    RowSpan span;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        switch (filter) {
        case Filter::scaleRowsFirst: blendRow<Filter::scaleRowsFirst>(sq, line, y, bounds, span); break;
        case Filter::weights256: blendRow<Filter::weights256>(sq, line, y, bounds, span); break;
        case Filter::weights16: blendRow<Filter::weights16>(sq, line, y, bounds, span); break;
        }
    }
    return true;
}

} // namespace veldc::canvas
