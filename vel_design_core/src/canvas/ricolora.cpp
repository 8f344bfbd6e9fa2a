#include "vel_design_core/src/canvas/ricolora.h"

#include <cmath>

namespace veldc::canvas {

std::optional<Ricolora> ricoloraDaPressioni(const std::vector<double>& pressures)
{
    std::vector<int> bytes;
    for (const double pressure : pressures) {
        if (bytes.size() >= 6 || !(pressure <= -1.5))
            break;
        const double k = std::round(-2 - pressure);
        if (k < 0 || k > 65535)
            return std::nullopt;
        const int code = static_cast<int>(k);
        bytes.push_back(code / 256);
        bytes.push_back(code % 256);
    }
    if (bytes.size() < 6)
        return std::nullopt;
    return Ricolora{{bytes[0], bytes[1], bytes[2]}, {bytes[3], bytes[4], bytes[5]}};
}

std::array<double, 3> pressioniRicolora(const Ricolora& r)
{
    return {-2.0 - (r.seme[0] * 256 + r.seme[1]), -2.0 - (r.seme[2] * 256 + r.linea[0]),
            -2.0 - (r.linea[1] * 256 + r.linea[2])};
}

raster::ColorMatrix matriceRicolora(const Ricolora& record, const std::array<double, 4>& color)
{
    std::array<double, 3> s{};
    std::array<double, 3> l{};
    std::array<double, 3> d{};
    std::array<double, 3> t{};
    double n = 0;
    double ld = 0;
    for (int i = 0; i < 3; ++i) {
        s[i] = record.seme[i] / 255.0;
        l[i] = record.linea[i] / 255.0;
        d[i] = s[i] - l[i];
        t[i] = color[i] - s[i];
        n += d[i] * d[i];
        ld += l[i] * d[i];
    }
    raster::ColorMatrix m;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double v = i == j ? 1.0 : 0.0;
            if (n > 0)
                v += t[i] * d[j] / n;
            m.m[i * 5 + j] = static_cast<float>(v);
        }
        m.m[i * 5 + 3] = 0;
        m.m[i * 5 + 4] = static_cast<float>(n > 0 ? -t[i] * ld / n * 255 : t[i] * 255);
    }
    m.m[15] = 0;
    m.m[16] = 0;
    m.m[17] = 0;
    m.m[18] = 1;
    m.m[19] = 0;
    return m;
}

void ricoloraSuTela(QPainter& painter, const QImage& source, const QPainterPath& path, const Ricolora& record,
                    const std::array<double, 4>& color)
{
    const QRectF bounds = path.boundingRect();
    if (!(bounds.width() > 0) || !(bounds.height() > 0) || source.isNull())
        return;
    QImage recoloured = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    matriceRicolora(record, color).apply(recoloured);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), recoloured);
    painter.restore();
}

} // namespace veldc::canvas
