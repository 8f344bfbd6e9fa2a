#include "vel_design_core/src/image_eraser.h"

#include "vel_design_core/src/design_raster_tools.h"
#include "platform/async/run_on_worker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veldc {

namespace {

// Scales all four bytes of one pixel by 1 - weight; a weight this close to 1 clears it.
void applyWeight(std::uint8_t* p, double weight)
{
    if (weight <= 0)
        return;
    if (weight >= 0.999) {
        p[0] = p[1] = p[2] = p[3] = 0;
        return;
    }
    const double keep = 1 - weight;
    for (int c = 0; c < 4; ++c)
        p[c] = static_cast<std::uint8_t>(std::clamp<qint64>(roundHalfAway(p[c] * keep), 0, 255));
}

double smoothStep(double k)
{
    return k * k * (3 - 2 * k);
}

QPoint roundedBetween(QPoint a, QPoint b, int i, int count)
{
    const double t = static_cast<double>(i) / count;
    return QPoint(static_cast<int>(roundHalfAway(a.x() + (b.x() - a.x()) * t)),
                  static_cast<int>(roundHalfAway(a.y() + (b.y() - a.y()) * t)));
}

bool padMatches(const EraserImageScratchPad& pad)
{
    return pad.width > 0 && pad.height > 0 && static_cast<qint64>(pad.width) * pad.height * 4 == pad.bytes.size();
}

std::optional<EraserImageScratchPad> padFromImage(const QImage& image)
{
    std::optional<QByteArray> bytes = rgbaBytesOf(image);
    if (!bytes)
        return std::nullopt;
    return EraserImageScratchPad{std::move(*bytes), image.width(), image.height()};
}

QCoro::Task<std::optional<EraserImageScratchPad>> noPad()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<EraserImageScratchPad>> readPad(QImage image)
{
    co_return co_await velplat::runOnWorker(&padFromImage, std::move(image));
}

} // namespace

bool EraserStampMask::isUsable() const
{
    return width > 0 && height > 0 && alpha.size() >= static_cast<qint64>(width) * height;
}

int EraserStampMask::sampleAt(double u, double v) const
{
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1) || !isUsable())
        return 0;
    const int x = std::clamp(static_cast<int>(std::floor(u * width)), 0, width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * height)), 0, height - 1);
    return static_cast<std::uint8_t>(alpha[static_cast<qsizetype>(y) * width + x]);
}

double eraserRadius(const DrawStroke& stroke)
{
    return clampReal(stroke.width * stroke.widthScale, 0.5, 240);
}

double eraserStrength(const DrawStroke& stroke)
{
    return clampReal(stroke.opacityScale, 0.02, 1);
}

double eraserPressureScale(const DrawStroke& stroke, double pressure)
{
    if (!stroke.pressureWidth)
        return 1;
    return 0.55 + 0.45 * clampReal(pressure, 0, 1);
}

std::optional<QPoint> scenePointToImageBitmapPixel(const ImageElement& element, QPointF p)
{
    if (element.image.isNull())
        return std::nullopt;
    const double w = element.size.width();
    const double h = element.size.height();
    const QPointF c = element.rect().center();
    const double a = -element.rotation;
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    double lx = dx * std::cos(a) - dy * std::sin(a) + w / 2;
    double ly = dx * std::sin(a) + dy * std::cos(a) + h / 2;
    if (!(lx >= 0 && ly >= 0 && lx <= w && ly <= h))
        return std::nullopt;
    if (element.flipX)
        lx = w - lx;
    if (element.flipY)
        ly = h - ly;
    const int iw = element.image.width();
    const int ih = element.image.height();
    const int x = std::clamp(static_cast<int>(std::floor(lx / w * iw)), 0, iw - 1);
    const int y = std::clamp(static_cast<int>(std::floor(ly / h * ih)), 0, ih - 1);
    return QPoint(x, y);
}

double sceneEraserRadiusToBitmapPx(const ImageElement& element, double sceneRadius)
{
    const double w = element.size.width();
    const double h = element.size.height();
    if (element.image.isNull() || w < 0.001 || h < 0.001)
        return sceneRadius;
    return sceneRadius * ((element.image.width() / w + element.image.height() / h) / 2);
}

std::vector<QPoint> imageLineMarks(const ImageElement& element, QPointF a, QPointF b, double step)
{
    std::vector<QPoint> marks;
    const std::optional<QPoint> pa = scenePointToImageBitmapPixel(element, a);
    const std::optional<QPoint> pb = scenePointToImageBitmapPixel(element, b);
    if (!pa && !pb)
        return marks;
    if (!pa || !pb) {
        marks.push_back(pa ? *pa : *pb);
        return marks;
    }
    const double distance = std::hypot(pb->x() - pa->x(), pb->y() - pa->y());
    const int count = std::max(1, static_cast<int>(std::ceil(distance / step)));
    marks.reserve(static_cast<std::size_t>(count) + 1);
    marks.push_back(*pa);
    for (int i = 1; i <= count; ++i)
        marks.push_back(roundedBetween(*pa, *pb, i, count));
    return marks;
}

void eraseDiskOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, bool soft, double r, double strength)
{
    if (!(r >= 0.5) || static_cast<qint64>(width) * height * 4 > bytes.size())
        return;
    const double s = clampReal(strength, 0, 1);
    const int e = std::clamp(static_cast<int>(std::ceil(r)), 1, 512);
    const double r2 = r * r;
    auto* px = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int dy = -e; dy <= e; ++dy) {
        const int y = cy + dy;
        if (y < 0 || y >= height)
            continue;
        for (int dx = -e; dx <= e; ++dx) {
            const int x = cx + dx;
            const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
            if (x < 0 || x >= width || d2 > r2)
                continue;
            const double weight = soft ? smoothStep(1 - d2 / r2) * s : s;
            applyWeight(px + 4 * (static_cast<qsizetype>(y) * width + x), weight);
        }
    }
}

void eraseStampOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, const EraserStampMask& mask,
                      double radius, double strength, bool soft)
{
    if (!(radius >= 0.5) || !mask.isUsable() || static_cast<qint64>(width) * height * 4 > bytes.size())
        return;
    const double r = std::clamp(radius, 0.5, 512.0);
    const double s = clampReal(strength, 0, 1);
    const int e = std::clamp(static_cast<int>(std::ceil(1.4142135623730951 * r)), 1, 1024);
    auto* px = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int dy = -e; dy <= e; ++dy) {
        const int y = cy + dy;
        if (y < 0 || y >= height)
            continue;
        for (int dx = -e; dx <= e; ++dx) {
            const int x = cx + dx;
            if (x < 0 || x >= width)
                continue;
            // The tip is stretched, unrotated, over the square of side 2r.
            const int sample = mask.sampleAt((dx + r) / (2 * r), (dy + r) / (2 * r));
            if (sample == 0)
                continue;
            const double m = sample / 255.0;
            double weight = 0;
            if (soft) {
                const double q = std::clamp(std::hypot(dx, dy) / r, 0.0, 1.0);
                weight = std::clamp(m * s * smoothStep(1 - q), 0.0, 1.0);
            } else {
                weight = std::clamp(m * s, 0.0, 1.0);
            }
            applyWeight(px + 4 * (static_cast<qsizetype>(y) * width + x), weight);
        }
    }
}

void eraseLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a, QPointF b,
                          double radius, double strength, bool soft)
{
    for (const QPoint& p : imageLineMarks(element, a, b, 2.0))
        eraseDiskOnRgba(bytes, width, height, p.x(), p.y(), soft, radius, strength);
}

void eraseStampLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a,
                               QPointF b, double radius, double spacing, double strength, const EraserStampMask& mask,
                               bool soft)
{
    const double step = std::max(1.0, 2 * radius * std::clamp(spacing, 0.05, 1.0));
    for (const QPoint& p : imageLineMarks(element, a, b, step))
        eraseStampOnRgba(bytes, width, height, p.x(), p.y(), mask, radius, strength, soft);
}

QCoro::Task<std::optional<EraserImageScratchPad>> loadEraserImageScratchPad(const ImageElement& element)
{
    const QImage& image = element.image;
    if (image.isNull() || element.locked || image.width() == 0 || image.height() == 0
        || static_cast<qint64>(image.width()) * image.height() > kMaxScratchPadPixels)
        return noPad();
    return readPad(image);
}

QSet<QString> eraseStrokeOnEraserScratchPads(const std::vector<ImageElementPtr>& elements, EraserScratchPads& pads,
                                             const DrawStroke& stroke, int fromIndex,
                                             const EraserStampMask* stampMask, double stampSpacing)
{
    QSet<QString> touched;
    const std::vector<StrokePoint>& points = stroke.points;
    if (points.empty() || pads.isEmpty())
        return touched;
    const double r = eraserRadius(stroke);
    const double s = eraserStrength(stroke);
    const bool soft = stroke.softEraser;
    const EraserStampMask* mask = stampMask && stampMask->isUsable() ? stampMask : nullptr;
    const int n = static_cast<int>(points.size());

    for (const ImageElementPtr& element : elements) {
        if (!element || element->locked)
            continue;
        auto found = pads.find(element->id);
        if (found == pads.end() || !padMatches(*found))
            continue;
        EraserImageScratchPad& pad = *found;
        const double radiusPx = sceneEraserRadiusToBitmapPx(*element, r);
        if (n == 1) {
            const std::optional<QPoint> at = scenePointToImageBitmapPixel(*element, points.front().position);
            if (!at)
                continue;
            const double radius = radiusPx * eraserPressureScale(stroke, points.front().pressure);
            if (mask)
                eraseStampOnRgba(pad.bytes, pad.width, pad.height, at->x(), at->y(), *mask, radius, s, soft);
            else
                eraseDiskOnRgba(pad.bytes, pad.width, pad.height, at->x(), at->y(), soft, radius, s);
            touched.insert(element->id);
            continue;
        }
        for (int i = std::clamp(fromIndex, 1, n - 1); i < n; ++i) {
            const double pressure = (points[i - 1].pressure + points[i].pressure) / 2;
            const double radius = radiusPx * eraserPressureScale(stroke, pressure);
            if (mask)
                eraseStampLineOnImageRgba(*element, pad.bytes, pad.width, pad.height, points[i - 1].position,
                                          points[i].position, radius, stampSpacing, s, *mask, soft);
            else
                eraseLineOnImageRgba(*element, pad.bytes, pad.width, pad.height, points[i - 1].position,
                                     points[i].position, radius, s, soft);
        }
        touched.insert(element->id);
    }
    return touched;
}

void retireAndReplaceImage(ImageElement& element, QImage newImage, RetiredImages& retiredImages)
{
    // Only the image from before the gesture is kept; intermediate ones are dropped here.
    if (!retiredImages.contains(element.id))
        retiredImages.insert(element.id, element.image);
    element.image = std::move(newImage);
}

bool flushEraserScratchPadsToImages(const std::vector<ImageElementPtr>& elements, const EraserScratchPads& pads,
                                    const QSet<QString>& touched, RetiredImages& retiredImages)
{
    if (touched.isEmpty())
        return false;
    bool changed = false;
    for (const ImageElementPtr& element : elements) {
        if (!element || !touched.contains(element->id))
            continue;
        const auto found = pads.constFind(element->id);
        if (found == pads.constEnd())
            continue;
        std::optional<QImage> image = imageFromRgbaBytes(found->bytes, found->width, found->height);
        if (!image)
            continue;
        retireAndReplaceImage(*element, std::move(*image), retiredImages);
        changed = true;
    }
    return changed;
}

std::optional<EraserStampMask> loadEraserStampMask(const QImage& tip)
{
    if (tip.isNull() || tip.width() == 0 || tip.height() == 0
        || static_cast<qint64>(tip.width()) * tip.height() > kMaxStampMaskPixels)
        return std::nullopt;
    const std::optional<QByteArray> rgba = rgbaBytesOf(tip);
    const qint64 pixels = static_cast<qint64>(tip.width()) * tip.height();
    if (!rgba || rgba->size() < 4 * pixels)
        return std::nullopt;
    EraserStampMask mask{QByteArray(pixels, Qt::Uninitialized), tip.width(), tip.height()};
    for (qint64 i = 0; i < pixels; ++i)
        mask.alpha[i] = (*rgba)[4 * i + 3];
    return mask;
}

void cloneStampLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a,
                               QPointF b, double radius, int destinationAnchorX, int destinationAnchorY,
                               int sourceAnchorX, int sourceAnchorY)
{
    const std::optional<QPoint> pa = scenePointToImageBitmapPixel(element, a);
    const std::optional<QPoint> pb = scenePointToImageBitmapPixel(element, b);
    if (!pa || !pb)
        return;
    for (const QPoint& p : imageLineMarks(element, a, b, 2.5))
        cloneStampDiskOnRgba(bytes, width, height, p.x(), p.y(), radius, destinationAnchorX, destinationAnchorY,
                             sourceAnchorX, sourceAnchorY);
}

void cloneStampDiskOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, double r, int destinationAnchorX,
                          int destinationAnchorY, int sourceAnchorX, int sourceAnchorY)
{
    if (!(r >= 0.5) || static_cast<qint64>(width) * height * 4 > bytes.size())
        return;
    const int e = std::clamp(static_cast<int>(std::ceil(r)), 1, 400);
    const int offsetX = sourceAnchorX - destinationAnchorX;
    const int offsetY = sourceAnchorY - destinationAnchorY;
    const double r2 = r * r;
    auto* px = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int dy = -e; dy <= e; ++dy) {
        const int ty = cy + dy;
        const int sy = ty + offsetY;
        if (ty < 0 || ty >= height || sy < 0 || sy >= height)
            continue;
        for (int dx = -e; dx <= e; ++dx) {
            const int tx = cx + dx;
            const int sx = tx + offsetX;
            const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
            if (tx < 0 || tx >= width || sx < 0 || sx >= width || d2 > r2)
                continue;
            const double weight = smoothStep(1 - d2 / r2) * 0.9;
            std::uint8_t* target = px + 4 * (static_cast<qsizetype>(ty) * width + tx);
            const std::uint8_t* source = px + 4 * (static_cast<qsizetype>(sy) * width + sx);
            for (int c = 0; c < 4; ++c)
                target[c] = static_cast<std::uint8_t>(
                    std::clamp<qint64>(roundHalfAway(source[c] * weight + target[c] * (1 - weight)), 0, 255));
        }
    }
}

} // namespace veldc
