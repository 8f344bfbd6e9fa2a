#pragma once
// The conversions every raster feature of the editor shares (recorded pictures, images, PNG
// bytes and raw RGBA8888 rows) and two pixel algorithms on raw RGBA: applying an alpha mask
// and the flood fill behind the magic wand.
//
// Raw RGBA8888 is 4 bytes a pixel (red, green, blue, alpha; colour premultiplied by alpha, as
// the images hold it), rows top to bottom with nothing between them. Masks are one byte a
// pixel in the same order. An empty image or a size mismatch gives nothing, never an
// exception. The asynchronous operations resume on the caller's thread.

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <QPicture>

#include <optional>

namespace veldc {

// The pixel format of raw RGBA rows read from and made into images.
inline constexpr QImage::Format kRawRgbaFormat = QImage::Format_RGBA8888_Premultiplied;

// Renders the picture at exactly width x height (transparent where it draws nothing) and
// encodes it; the encoding runs on a worker. Nothing for a size below 1.
QCoro::Task<std::optional<QByteArray>> pictureToPngBytes(QPicture picture, int width, int height);
// PNG bytes of the image, encoded on a worker. Nothing for an empty image.
QCoro::Task<std::optional<QByteArray>> uiImageToPngBytes(QImage image);
// A new image over a copy of the bytes; nothing unless the length is width x height x 4.
QCoro::Task<std::optional<QImage>> imageFromRgba8888(QByteArray bytes, int width, int height);
// The image's raw RGBA bytes; nothing for an empty image.
QCoro::Task<std::optional<QByteArray>> uiImageToRgbaBytes(QImage image);
// A new image whose alpha is 0 wherever the mask byte is 0 (colour bytes kept). Nothing when
// the mask is not width x height long or the size is not the image's own.
QCoro::Task<std::optional<QImage>> applyAlphaMaskToImage(QImage image, QByteArray mask, int width, int height);

// The synchronous cores of the conversions above, for code that already runs off the UI
// thread or inside one pointer event.
std::optional<QByteArray> rgbaBytesOf(const QImage& image);
std::optional<QImage> imageFromRgbaBytes(const QByteArray& bytes, int width, int height);
std::optional<QByteArray> encodePng(const QImage& image);

// The pixels reachable from the seed through its four neighbours whose colour stays within 22
// of the seed's on red, green and blue and whose opacity class matches the seed's: 1 for a
// filled pixel, 0 elsewhere. Nothing for a seed outside the image, a buffer shorter than
// width x height x 4, or a fill that would take more than kFloodFillMaxSteps steps.
inline constexpr qint64 kFloodFillMaxSteps = 12'000'000;
std::optional<QByteArray> floodFillMask(const QByteArray& rgba, int width, int height, int seedX, int seedY);
// The same fill on a worker (the magic wand); the bytes are shared, not copied.
QCoro::Task<std::optional<QByteArray>> floodFillMaskOnWorker(QByteArray rgba, int width, int height, int seedX,
                                                            int seedY);

} // namespace veldc
