#pragma once
// Fixtures for the canvas painter's tests: layers and strokes in a line, element drawers
// that paint simple shapes and record what they were asked to draw, and rendering to an
// image.

#include "vel_design_core/src/canvas/canvas_blend.h"
#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include "vel_design_core/src/raster/image_compare.h"

#include <QDir>
#include <QFileInfo>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veldc::canvas::testing {

inline StrokePoint pointAt(const QPointF& p)
{
    StrokePoint point;
    point.position = p;
    return point;
}

inline TextElement::Options textOptions(const QString& id)
{
    TextElement::Options options;
    options.id = id;
    return options;
}

// A stroke whose brush id carries a test name; filled as a polygon by the test drawers.
inline DrawStrokePtr polygonStroke(const QString& name, const std::vector<QPointF>& points, QColor color,
                                   bool eraser = false)
{
    std::vector<StrokePoint> pts;
    for (const QPointF& p : points)
        {
        StrokePoint sp;
        sp.position = p;
        pts.push_back(sp);
    }
    DrawStroke::Options options;
    options.brushId = name;
    options.isEraser = eraser;
    options.seed = 1;
    return std::make_shared<DrawStroke>(color, std::move(pts), 4.0, options);
}

inline DrawStrokePtr rectStroke(const QString& name, const QRectF& r, QColor color, bool eraser = false)
{
    return polygonStroke(name, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, color, eraser);
}

inline DesignLayerPtr layer(const QString& id, std::vector<DrawStrokePtr> strokes = {},
                            DesignLayer::Options options = {})
{
    options.id = id;
    options.strokes = std::move(strokes);
    return std::make_shared<DesignLayer>(id, options);
}

inline QString strokeName(const DrawStroke& stroke)
{
    return stroke.brushId.value_or(QStringLiteral("?"));
}

// Paints strokes as filled polygons (erasers clear), machine dots as discs, images through
// the canvas with their factor and blend, texts as a small box; records every call.
struct RecordingDrawers {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    std::shared_ptr<CanvasElementDrawers> make() const
    {
        auto d = std::make_shared<CanvasElementDrawers>();
        auto events = log;
        d->drawStroke = [events](const DesignCanvasPainter&, Canvas& canvas, const DrawStroke& stroke, bool live) {
            events->push_back("stroke:" + strokeName(stroke).toStdString() + (live ? ":live" : ""));
            fill(canvas, stroke);
        };
        d->drawEraserStroke = [events](const DesignCanvasPainter&, Canvas& canvas, const DrawStroke& stroke) {
            events->push_back("eraser:" + strokeName(stroke).toStdString());
            fill(canvas, stroke);
        };
        d->drawMachineStroke = [events](const DesignCanvasPainter&, Canvas& canvas, const MachineStroke& stroke) {
            events->push_back("machine:" + std::to_string(stroke.dots.size()));
            QPainter& p = canvas.painter();
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(stroke.color);
            for (const MachineDot& dot : stroke.dots)
                p.drawEllipse(dot.position, dot.radius, dot.radius);
            p.restore();
        };
        d->drawImage = [events](const DesignCanvasPainter&, Canvas& canvas, const ImageElement& image,
                                const ImageDrawOptions& options) {
            events->push_back("image:" + image.id.toStdString() + ":" + QString::number(options.factor).toStdString() + ":"
                              + blendModeName(options.layerBlend).toStdString());
            canvas.save();
            const QPointF centre = image.rect().center();
            canvas.painter().translate(centre);
            canvas.painter().rotate(image.rotation * 180 / M_PI);
            canvas.painter().translate(-centre);
            canvas.drawImageRect(image.image, QRectF(image.image.rect()), image.rect(), FilterQuality::medium,
                                 image.opacity * options.factor,
                                 fusioneDi(image.blendMode != ImageBlendMode::normal ? image.blendMode
                                                                                     : options.layerBlend));
            canvas.restore();
        };
        d->paintText = [events](Canvas&, const TextElement& text, const QSizeF&) {
            events->push_back("text:" + text.id.toStdString());
        };
        d->drawEraserCursor = [events](const DesignCanvasPainter&, Canvas&, const DrawStroke& stroke) {
            events->push_back("cursor:" + strokeName(stroke).toStdString());
        };
        return d;
    }

    static void fill(Canvas& canvas, const DrawStroke& stroke)
    {
        if (stroke.points.empty())
            return;
        QPainterPath path(stroke.points.front().position);
        for (const StrokePoint& p : stroke.points)
            path.lineTo(p.position);
        path.closeSubpath();
        QPainter& p = canvas.painter();
        p.save();
        if (stroke.isEraser)
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.fillPath(path, stroke.color);
        p.restore();
    }

    bool has(const std::string& event) const
    {
        return std::find(log->begin(), log->end(), event) != log->end();
    }
};

struct Rendered {
    QImage image;
    int layersOpened = 0;
};

inline Rendered render(DesignCanvasPainter& painter, const QSize& size)
{
    Rendered out;
    out.image = newCanvasImage(size);
    {
        Canvas canvas(out.image);
        painter.paint(canvas, QSizeF(size));
        out.layersOpened = canvas.layersOpened();
    }
    return out;
}

inline QRgb pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y); // straight ARGB
}

// Compares `actual` with testdata/golden/<name>.png; VEL_UPDATE_GOLDEN=1 writes the expected
// image instead (and skips). On a mismatch the actual, expected and difference images are
// written where the failure message says.
inline void expectMatchesGolden(const QImage& actual, const QString& name, int channelTolerance = 3)
{
    const QString path = QDir(QStringLiteral(VEL_SOURCE_TESTDATA "/golden")).filePath(name + ".png");
    if (qEnvironmentVariableIntValue("VEL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(actual.save(path)) << path.toStdString();
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "missing " << path.toStdString() << " (VEL_UPDATE_GOLDEN=1 writes it)";
    raster::ImageCompareOptions options;
    options.channelTolerance = channelTolerance;
    // Text and anti-aliased edges may differ slightly between font and Qt builds.
    options.maxDifferingPixels = qint64(actual.width()) * actual.height() / 200;
    const raster::ImageCompareResult result = raster::compareImages(actual, expected, options);
    EXPECT_TRUE(result.matches) << result.message.toStdString();
}

} // namespace veldc::canvas::testing
