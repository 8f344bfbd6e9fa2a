#pragma once
// The eraser and the clone stamp on the pixels of image elements: the eraser's geometry, the
// mapping from scene points to image pixels, erasing on raw RGBA copies of the images
// (scratch pads) that are written back into the images, erasing by redrawing an image with
// erase circles, and cloning within one image.
//
// The erase gesture owns the pads, the touched ids and the retired images and decides when to
// load, erase and flush; these functions keep no state. Missing images, locked elements,
// sizes of 0, unusable masks and points outside an element give nothing or false. UI thread,
// except the pad read, which runs on a worker.

#include "vel_design_core/src/drawing_models.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace veldc {

// Raw RGBA of an element's image (premultiplied, 4 bytes a pixel) while a gesture erases it.
struct EraserImageScratchPad {
    QByteArray bytes;
    int width = 0;
    int height = 0;
};

using EraserScratchPads = QHash<QString, EraserImageScratchPad>;
// Per element id, the image it had before the gesture first changed it.
using RetiredImages = QHash<QString, QImage>;

// The eraser brush's tip as one alpha byte a pixel, row-major.
struct EraserStampMask {
    QByteArray alpha;
    int width = 0;
    int height = 0;

    bool isUsable() const;
    // Nearest sample at (u, v) in [0, 1) x [0, 1); 0 outside.
    int sampleAt(double u, double v) const;
};

inline constexpr qint64 kMaxScratchPadPixels = 12'582'912;
inline constexpr qint64 kMaxStampMaskPixels = 1'048'576;

// Eraser geometry, in scene units.
double eraserRadius(const DrawStroke& stroke);
double eraserStrength(const DrawStroke& stroke);
double eraserPressureScale(const DrawStroke& stroke, double pressure);

// The pixel of the element's image under a scene point (element edges inside), or none.
std::optional<QPoint> scenePointToImageBitmapPixel(const ImageElement& element, QPointF scenePoint);
double sceneEraserRadiusToBitmapPx(const ImageElement& element, double sceneRadius);

// Where marks go from A to B (scene points) in image pixels: at A, then max(1, ceil(d / step))
// more up to B included; only the inside end when the other lies outside; none when both do.
std::vector<QPoint> imageLineMarks(const ImageElement& element, QPointF a, QPointF b, double step);

// Pixel primitives on raw RGBA of width x height. Colour and alpha shrink together
// (premultiplied), so overlapping marks compound.
void eraseDiskOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, bool soft, double radius,
                     double strength);
void eraseStampOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, const EraserStampMask& mask,
                      double radius, double strength, bool soft);
// Disks every 2 pixels from A to B (scene points), or one disk at the only end inside.
void eraseLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a, QPointF b,
                          double radius, double strength, bool soft);
// Stamps every max(1, 2 r spacing) pixels from A to B, or one stamp at the only end inside.
void eraseStampLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a,
                               QPointF b, double radius, double spacing, double strength, const EraserStampMask& mask,
                               bool soft);

// Scratch-pad path. The pad is a copy of the element's image read on a worker; nothing for a
// locked element, no image, a size of 0 or more than kMaxScratchPadPixels.
QCoro::Task<std::optional<EraserImageScratchPad>> loadEraserImageScratchPad(const ImageElement& element);
// Erases the stroke's segments from `fromIndex` on the pads of the unlocked elements; the ids
// of the elements something was attempted on. Disks unless a usable stamp mask is given.
QSet<QString> eraseStrokeOnEraserScratchPads(const std::vector<ImageElementPtr>& elements, EraserScratchPads& pads,
                                             const DrawStroke& stroke, int fromIndex,
                                             const EraserStampMask* stampMask, double stampSpacing);
// Gives each touched element with a pad a new image made from its pad; true when any did. A
// pad whose image cannot be made is skipped and keeps its changes.
bool flushEraserScratchPadsToImages(const std::vector<ImageElementPtr>& elements, const EraserScratchPads& pads,
                                    const QSet<QString>& touched, RetiredImages& retiredImages);
// The alpha of a brush tip image; nothing for an empty image or one over kMaxStampMaskPixels.
std::optional<EraserStampMask> loadEraserStampMask(const QImage& tip);

// Canvas path: redraws each element's image with erase circles (destination-out, soft ones
// blurred). True when any element got a new image.
bool eraseStrokeOnImagesCanvas(const std::vector<ImageElementPtr>& elements, const DrawStroke& stroke, int fromIndex,
                               RetiredImages& retiredImages);
bool eraseStrokeOnImageCanvas(ImageElement& element, const DrawStroke& stroke, int fromIndex,
                              RetiredImages& retiredImages);

// Clone stamp: copies from source anchor + (target - destination anchor) with a smooth disk
// of 90 % at its centre. Sources are read from the buffer being written.
void cloneStampLineOnImageRgba(const ImageElement& element, QByteArray& bytes, int width, int height, QPointF a,
                               QPointF b, double radius, int destinationAnchorX, int destinationAnchorY,
                               int sourceAnchorX, int sourceAnchorY);
void cloneStampDiskOnRgba(QByteArray& bytes, int width, int height, int cx, int cy, double radius,
                          int destinationAnchorX, int destinationAnchorY, int sourceAnchorX, int sourceAnchorY);

// Replaces an element's image: the first replaced image of the gesture is kept in
// `retiredImages`, later ones are dropped.
void retireAndReplaceImage(ImageElement& element, QImage newImage, RetiredImages& retiredImages);

} // namespace veldc
