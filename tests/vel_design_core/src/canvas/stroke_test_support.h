#pragma once
// Fixtures for the stroke drawing tests: strokes from point lists and a painter that uses the
// real stroke drawers on a transparent sheet.

#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/canvas_stroke_drawers.h"

namespace veldc::canvas::testing {

struct P {
    double x;
    double y;
    double pressure = 1;
    double tilt = 0;
};

inline DrawStrokePtr makeStroke(const std::vector<P>& points, QColor color, double width,
                                DrawStroke::Options options = {})
{
    std::vector<StrokePoint> pts;
    for (const P& p : points) {
        StrokePoint sp;
        sp.position = QPointF(p.x, p.y);
        sp.pressure = p.pressure;
        sp.tilt = p.tilt;
        pts.push_back(sp);
    }
    if (!options.seed)
        options.seed = 7;
    return std::make_shared<DrawStroke>(color, std::move(pts), width, options);
}

inline std::shared_ptr<const CanvasElementDrawers> strokeDrawers()
{
    return std::make_shared<const CanvasElementDrawers>(withStrokeDrawers());
}

// Paints the layers with the stroke drawers on a transparent background.
inline QImage paintWithStrokes(const LayerList& layers, const QSize& size, DesignCanvasInputs in = {},
                               QColor background = Qt::transparent)
{
    in.drawers = strokeDrawers();
    if (background.alpha() == 0)
        in.skipBackgroundFill = true;
    DesignCanvasPainter painter(0, background, layers, 37.8, std::move(in));
    QImage image = newCanvasImage(size);
    {
        Canvas canvas(image);
        painter.paint(canvas, QSizeF(size));
    }
    return image;
}

inline int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

inline int maxAlpha(const QImage& image)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, qAlpha(image.pixel(x, y)));
    return best;
}

inline qint64 paintedPixels(const QImage& image, int minAlpha = 1)
{
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) >= minAlpha ? 1 : 0;
    return n;
}

} // namespace veldc::canvas::testing
