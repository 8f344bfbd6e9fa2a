#include "vel_design_core/src/canvas/ago_punta_invecchiata.h"

#include "vel_design_core/src/raster/gaussian_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veldc::canvas {

namespace {

// Square dilation (a max filter of radius r pixels in both directions), separable.
QImage dilate(const QImage& source, int r)
{
    if (r <= 0)
        return source;
    const int w = source.width();
    const int h = source.height();
    QImage pass(source.size(), QImage::Format_ARGB32_Premultiplied);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    const auto maxOf = [](QRgb a, QRgb b) {
        return qRgba(std::max(qRed(a), qRed(b)), std::max(qGreen(a), qGreen(b)), std::max(qBlue(a), qBlue(b)),
                     std::max(qAlpha(a), qAlpha(b)));
    };
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(pass.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb m = 0;
            for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k)
                m = maxOf(m, in[k]);
            o[x] = m;
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb m = 0;
            for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k)
                m = maxOf(m, reinterpret_cast<const QRgb*>(pass.constScanLine(k))[x]);
            o[x] = m;
        }
    }
    return out;
}

} // namespace

QColor pigmentoInvecchiato(const QColor& color, double years)
{
    const double k = std::clamp(years, 0.0, 10.0) / 10;
    if (k == 0)
        return color;
    const QColor c = color.toRgb();
    return QColor::fromRgbF(static_cast<float>(c.redF() + (0.22 - c.redF()) * 0.55 * k),
                            static_cast<float>(c.greenF() + (0.26 - c.greenF()) * 0.55 * k),
                            static_cast<float>(c.blueF() + (0.34 - c.blueF()) * 0.55 * k),
                            static_cast<float>(c.alphaF() * (1 - 0.22 * k)));
}

double tintaAnniFascio(int footprint, double years, double clusterSpread)
{
    if (footprint == 0 || clusterSpread < 0.001)
        return 1;
    const double f = 1 / (1 + 0.14 * std::clamp(years, 0.0, 10.0));
    return f * f;
}

LruCache<quint64, QImage>& agedTipCache()
{
    static LruCache<quint64, QImage> cache(kAgedTipCacheCapacity);
    return cache;
}

LruCache<int, QImage>& trueSizeTipCache()
{
    static LruCache<int, QImage> cache(kTrueSizeTipCacheCapacity);
    return cache;
}

QImage puntaAgoInvecchiata(const QImage& tip, double growth, double tint)
{
    if (!(growth > 0.0025) || tip.isNull())
        return tip;
    const long long k = std::llround(growth * 200);
    const long long t = std::llround(std::clamp(tint, 0.0, 1.0) * 100);
    // The source's identity stands in for the weak per-image table; entries of images that
    // are gone age out of the bounded cache.
    const quint64 key = (static_cast<quint64>(tip.cacheKey()) << 24) ^ static_cast<quint64>(k * 1000 + t);
    return agedTipCache().findOrInsert(key, [&] {
        const double c = k / 200.0;
        const double s = 1 / (c + 1);
        const double spread = c * s * 0.5 * std::min(tip.width(), tip.height());
        QImage shrunk(tip.size(), QImage::Format_ARGB32_Premultiplied);
        shrunk.fill(Qt::transparent);
        {
            QPainter p(&shrunk);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF size(tip.width() * s, tip.height() * s);
            p.drawImage(QRectF(QPointF((tip.width() - size.width()) / 2, (tip.height() - size.height()) / 2), size),
                        tip);
        }
        QImage grown = raster::gaussianBlur(dilate(shrunk, static_cast<int>(std::lround(spread))), 0.35 * spread);
        QImage out(tip.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setOpacity(std::round(t / 100.0 * 255) / 255);
        p.drawImage(0, 0, grown);
        p.end();
        return out;
    });
}

QImage punteAMisuraVera(NeedleFamily family, int count)
{
    const int key = count + 1000 * static_cast<int>(family);
    return trueSizeTipCache().findOrInsert(key, [&] {
        const double w = larghezzaFascioInAghi(family, count);
        const double s = 192 / w;
        QImage image(192, 192, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i) {
            const AgoDelFascio needle = agoDelFascio(family, count, i);
            QColor white(255, 255, 255);
            white.setAlphaF(static_cast<float>(std::round(needle.intensity * 255) / 255));
            p.setBrush(white);
            p.drawEllipse(QPointF(96 - needle.across * s, 96 + needle.along * s), needle.dot * s, needle.dot * s);
        }
        p.end();
        return image;
    });
}

} // namespace veldc::canvas
