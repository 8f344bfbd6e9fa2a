#include "vel_design_core/src/design_raster_tools.h"

#include "platform/async/run_on_worker.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace veldc {

namespace {

// A bare PNG signature is 8 bytes: anything not longer holds no image.
constexpr qsizetype kPngSignatureLength = 8;

bool hasArea(const QImage& image)
{
    return !image.isNull() && image.width() > 0 && image.height() > 0;
}

qint64 rgbaLength(int width, int height)
{
    return static_cast<qint64>(width) * height * 4;
}

std::optional<QByteArray> encodeOnce(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || out.size() <= kPngSignatureLength)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> pngOfRendered(const QPicture& picture, int width, int height)
{
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        return std::nullopt;
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        painter.drawPicture(0, 0, picture);
    }
    return encodePng(target);
}

} // namespace

std::optional<QByteArray> rgbaBytesOf(const QImage& image)
{
    if (!hasArea(image))
        return std::nullopt;
    QImage raw = image.format() == kRawRgbaFormat ? image : image.convertToFormat(kRawRgbaFormat);
    if (raw.isNull()) {
        // The direct conversion failed: draw the image into a fresh image of the raw format.
        raw = QImage(image.size(), kRawRgbaFormat);
        if (raw.isNull())
            return std::nullopt;
        raw.fill(Qt::transparent);
        QPainter painter(&raw);
        painter.drawImage(0, 0, image);
    }
    const qsizetype rowBytes = static_cast<qsizetype>(raw.width()) * 4;
    QByteArray out(rowBytes * raw.height(), Qt::Uninitialized);
    for (int y = 0; y < raw.height(); ++y)
        std::memcpy(out.data() + rowBytes * y, raw.constScanLine(y), static_cast<std::size_t>(rowBytes));
    return out;
}

std::optional<QImage> imageFromRgbaBytes(const QByteArray& bytes, int width, int height)
{
    if (width < 1 || height < 1 || rgbaLength(width, height) != bytes.size())
        return std::nullopt;
    QImage image(width, height, kRawRgbaFormat);
    if (image.isNull())
        return std::nullopt;
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + rowBytes * y, static_cast<std::size_t>(rowBytes));
    return image;
}

std::optional<QByteArray> encodePng(const QImage& image)
{
    if (!hasArea(image))
        return std::nullopt;
    if (std::optional<QByteArray> direct = encodeOnce(image))
        return direct;
    // The encoder gave nothing usable: rebuild the image from its raw bytes and try again.
    const std::optional<QByteArray> raw = rgbaBytesOf(image);
    if (!raw)
        return std::nullopt;
    const std::optional<QImage> rebuilt = imageFromRgbaBytes(*raw, image.width(), image.height());
    if (!rebuilt)
        return std::nullopt;
    return encodeOnce(*rebuilt);
}

QCoro::Task<std::optional<QByteArray>> pictureToPngBytes(QPicture picture, int width, int height)
{
    if (width < 1 || height < 1)
        co_return std::nullopt;
    co_return co_await velplat::runOnWorker(&pngOfRendered, std::move(picture), width, height);
}

QCoro::Task<std::optional<QByteArray>> uiImageToPngBytes(QImage image)
{
    if (!hasArea(image))
        co_return std::nullopt;
    co_return co_await velplat::runOnWorker(&encodePng, std::move(image));
}

QCoro::Task<std::optional<QImage>> imageFromRgba8888(QByteArray bytes, int width, int height)
{
    co_return imageFromRgbaBytes(bytes, width, height);
}

QCoro::Task<std::optional<QByteArray>> uiImageToRgbaBytes(QImage image)
{
    co_return rgbaBytesOf(image);
}

QCoro::Task<std::optional<QImage>> applyAlphaMaskToImage(QImage image, QByteArray mask, int width, int height)
{
    if (static_cast<qint64>(width) * height != mask.size() || image.width() != width || image.height() != height)
        co_return std::nullopt;
    std::optional<QByteArray> bytes = rgbaBytesOf(image);
    if (!bytes)
        co_return std::nullopt;
    char* px = bytes->data();
    const char* m = mask.constData();
    const qsizetype count = mask.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (m[i] == 0)
            px[4 * i + 3] = 0;
    }
    co_return imageFromRgbaBytes(*bytes, width, height);
}

std::optional<QByteArray> floodFillMask(const QByteArray& rgba, int width, int height, int seedX, int seedY)
{
    if (seedX < 0 || seedX >= width || seedY < 0 || seedY >= height)
        return std::nullopt;
    if (rgba.size() < rgbaLength(width, height))
        return std::nullopt;
    const auto* px = reinterpret_cast<const std::uint8_t*>(rgba.constData());
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    const std::uint32_t h = static_cast<std::uint32_t>(height);
    const std::uint32_t seed = static_cast<std::uint32_t>(seedX) + w * static_cast<std::uint32_t>(seedY);
    const std::uint8_t* s = px + 4 * static_cast<std::size_t>(seed);
    const int sr = s[0];
    const int sg = s[1];
    const int sb = s[2];
    const bool seedOpaque = s[3] >= 128;

    // Every pixel is marked filled when it is first reached, so one array serves both as
    // the result and as the visited set.
    QByteArray mask(static_cast<qsizetype>(w) * h, '\0');
    auto* filled = reinterpret_cast<std::uint8_t*>(mask.data());
    std::vector<std::uint32_t> stack;
    stack.reserve(1024);
    filled[seed] = 1;
    stack.push_back(seed);

    // Compared with the seed, never with the pixel that reached it, so the fill does not
    // drift along gradients.
    auto accept = [&](std::uint32_t index) {
        if (filled[index])
            return;
        const std::uint8_t* p = px + 4 * static_cast<std::size_t>(index);
        if ((p[3] >= 48) != seedOpaque)
            return;
        if (std::abs(p[0] - sr) > 22 || std::abs(p[1] - sg) > 22 || std::abs(p[2] - sb) > 22)
            return;
        filled[index] = 1;
        stack.push_back(index);
    };

    qint64 steps = 0;
    while (!stack.empty()) {
        if (++steps > kFloodFillMaxSteps)
            return std::nullopt;
        const std::uint32_t index = stack.back();
        stack.pop_back();
        const std::uint32_t x = index % w;
        const std::uint32_t y = index / w;
        if (x + 1 < w)
            accept(index + 1);
        if (x > 0)
            accept(index - 1);
        if (y + 1 < h)
            accept(index + w);
        if (y > 0)
            accept(index - w);
    }
    return mask;
}

QCoro::Task<std::optional<QByteArray>> floodFillMaskOnWorker(QByteArray rgba, int width, int height, int seedX,
                                                            int seedY)
{
    co_return co_await velplat::runOnWorker(&floodFillMask, std::move(rgba), width, height, seedX, seedY);
}

} // namespace veldc
