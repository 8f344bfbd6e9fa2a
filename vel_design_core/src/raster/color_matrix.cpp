#include "vel_design_core/src/raster/color_matrix.h"

#include "vel_design_core/src/raster/raster_error.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace veldc::raster {

namespace {

inline float clamp255(float v)
{
    return std::clamp(v, 0.0f, 255.0f);
}

} // namespace

ColorMatrix ColorMatrix::identity()
{
    ColorMatrix c;
    c.m = {1, 0, 0, 0, 0,
           0, 1, 0, 0, 0,
           0, 0, 1, 0, 0,
           0, 0, 0, 1, 0};
    return c;
}

ColorMatrix ColorMatrix::greyscale()
{
    ColorMatrix c;
    c.m = {0.299f, 0.587f, 0.114f, 0, 0,
           0.299f, 0.587f, 0.114f, 0, 0,
           0.299f, 0.587f, 0.114f, 0, 0,
           0, 0, 0, 1, 0};
    return c;
}

ColorMatrix ColorMatrix::invert()
{
    ColorMatrix c;
    c.m = {-1, 0, 0, 0, 255,
           0, -1, 0, 0, 255,
           0, 0, -1, 0, 255,
           0, 0, 0, 1, 0};
    return c;
}

QRgb ColorMatrix::applyToPixel(QRgb p) const
{
    const int a = qAlpha(p);
    // Straight colour on the 0..255 scale.
    float r = 0, g = 0, b = 0;
    if (a > 0) {
        const float k = 255.0f / a;
        r = std::min(qRed(p) * k, 255.0f);
        g = std::min(qGreen(p) * k, 255.0f);
        b = std::min(qBlue(p) * k, 255.0f);
    }
    const float af = static_cast<float>(a);
    const float outR = clamp255(m[0] * r + m[1] * g + m[2] * b + m[3] * af + m[4]);
    const float outG = clamp255(m[5] * r + m[6] * g + m[7] * b + m[8] * af + m[9]);
    const float outB = clamp255(m[10] * r + m[11] * g + m[12] * b + m[13] * af + m[14]);
    const float outA = clamp255(m[15] * r + m[16] * g + m[17] * b + m[18] * af + m[19]);
    const int oa = static_cast<int>(std::lround(outA));
    if (oa == 0)
        return 0;
    const float k = outA / 255.0f;
    const auto premul = [&](float c) { return std::min(static_cast<int>(std::lround(c * k)), oa); };
    return qRgba(premul(outR), premul(outG), premul(outB), oa);
}

void ColorMatrix::apply(QImage& image, const QRect& area) const
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        throw RasterError("colour matrix: the image must be premultiplied ARGB32");
    const QRect r = (area.isNull() ? image.rect() : area).intersected(image.rect());
    if (r.isEmpty())
        return;
    const bool isIdentity = *this == identity();
    if (isIdentity)
        return;
    // Many pixels share a value (empty areas, flat fills): remember the last one.
    QRgb lastIn = 0;
    QRgb lastOut = applyToPixel(0);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb in = line[x];
            if (in != lastIn) {
                lastIn = in;
                lastOut = applyToPixel(in);
            }
            line[x] = lastOut;
        }
    }
}

} // namespace veldc::raster
