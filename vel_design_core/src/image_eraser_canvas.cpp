// The canvas path of the image eraser: the element's image is redrawn with erase circles.
#include "vel_design_core/src/image_eraser.h"

#include "vel_design_core/src/raster/gaussian_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veldc {

namespace {

// One erase circle at a pixel centre: cleared outright when hard and at full strength,
// otherwise punched out by its alpha, softened by a blur for a soft eraser.
void eraseBitmapDisk(QPainter& painter, QPoint at, double radius, double strength, bool soft)
{
    const double s = std::clamp(strength, 0.02, 1.0);
    const QPointF centre(at.x() + 0.5, at.y() + 0.5);
    if (!soft) {
        painter.setCompositionMode(s >= 0.999 ? QPainter::CompositionMode_Clear
                                              : QPainter::CompositionMode_DestinationOut);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(s)));
        painter.drawEllipse(centre, radius, radius);
        return;
    }
    const double sigma = std::clamp(0.35 * radius, 0.6, 40.0);
    const int pad = raster::blurExtent(sigma) + 1;
    const int half = static_cast<int>(std::ceil(radius)) + pad;
    QImage disk(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    if (disk.isNull())
        return;
    disk.fill(Qt::transparent);
    {
        QPainter p(&disk);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(s)));
        p.drawEllipse(QPointF(half + 0.5, half + 0.5), radius, radius);
    }
    const QImage blurred = raster::gaussianBlur(disk, sigma);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawImage(QPoint(at.x() - half, at.y() - half), blurred);
}

} // namespace

bool eraseStrokeOnImageCanvas(ImageElement& element, const DrawStroke& stroke, int fromIndex,
                              RetiredImages& retiredImages)
{
    if (element.image.isNull() || element.locked || element.size.width() == 0 || element.size.height() == 0
        || element.image.width() == 0 || element.image.height() == 0)
        return false;
    const std::vector<StrokePoint>& points = stroke.points;
    if (points.empty())
        return false;
    const double radiusPx = sceneEraserRadiusToBitmapPx(element, eraserRadius(stroke));
    const double strength = eraserStrength(stroke);
    const bool soft = stroke.softEraser;
    const int n = static_cast<int>(points.size());

    std::optional<QPoint> single;
    if (n == 1) {
        single = scenePointToImageBitmapPixel(element, points.front().position);
        if (!single)
            return false;
    }

    QImage redrawn(element.image.size(), QImage::Format_ARGB32_Premultiplied);
    if (redrawn.isNull())
        return false;
    redrawn.fill(Qt::transparent);
    {
        QPainter painter(&redrawn);
        painter.drawImage(0, 0, element.image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (single) {
            const double radius = radiusPx * eraserPressureScale(stroke, points.front().pressure);
            eraseBitmapDisk(painter, *single, radius, strength, soft);
        } else {
            for (int i = std::clamp(fromIndex, 1, n - 1); i < n; ++i) {
                const double pressure = (points[i - 1].pressure + points[i].pressure) / 2;
                const double radius = radiusPx * eraserPressureScale(stroke, pressure);
                for (const QPoint& at : imageLineMarks(element, points[i - 1].position, points[i].position, 2.0))
                    eraseBitmapDisk(painter, at, radius, strength, soft);
            }
        }
    }
    retireAndReplaceImage(element, std::move(redrawn), retiredImages);
    return true;
}

bool eraseStrokeOnImagesCanvas(const std::vector<ImageElementPtr>& elements, const DrawStroke& stroke, int fromIndex,
                               RetiredImages& retiredImages)
{
    bool changed = false;
    for (const ImageElementPtr& element : elements) {
        if (element && eraseStrokeOnImageCanvas(*element, stroke, fromIndex, retiredImages))
            changed = true;
    }
    return changed;
}

} // namespace veldc
