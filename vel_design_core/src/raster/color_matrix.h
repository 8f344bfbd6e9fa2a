#pragma once
// A 4 x 5 colour matrix, the colour filter of compositing layers and image draws.
//
// Row-major, rows red, green, blue, alpha; columns red, green, blue, alpha and an offset.
// It works on straight (not premultiplied) colours on the 0..255 scale, so the offsets are in
// 0..255 units: out_red = m[0]*R + m[1]*G + m[2]*B + m[3]*A + m[4]. Results are clamped to
// 0..255 and premultiplied again.

#include <QRect>
#include <QRgb>

#include <array>

class QImage;

namespace veldc::raster {

struct ColorMatrix {
    std::array<float, 20> m{};

    static ColorMatrix identity();
    // Rec. 601 luma (0.299, 0.587, 0.114) into red, green and blue; alpha kept.
    static ColorMatrix greyscale();
    // 255 - channel for red, green and blue; alpha kept.
    static ColorMatrix invert();

    bool operator==(const ColorMatrix&) const = default;

    // Applies the matrix to every pixel of `image` inside `area` (the whole image when `area`
    // is null), transparent pixels included: a matrix may give them colour and alpha.
    // Throws RasterError unless the image is Format_ARGB32_Premultiplied.
    void apply(QImage& image, const QRect& area = QRect()) const;

    // Applies the matrix to one premultiplied pixel.
    QRgb applyToPixel(QRgb premultiplied) const;
};

} // namespace veldc::raster
