#include "vl_studio/core/media/media_thumbnail.h"

#include "platform/async/run_on_worker.h"
#include "vl_studio/core/media/media_pointer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace vl {

namespace {

std::optional<QByteArray> thumbnailOf(const QByteArray& encoded)
{
    for (const int side : {96, 72, 56, 40, 32}) {
        QBuffer input;
        input.setData(encoded);
        input.open(QIODevice::ReadOnly);
        QImageReader reader(&input);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return std::nullopt;
        QSize target;
        if (size.width() >= size.height())
            target = QSize(side, std::max(1, int(std::lround(double(size.height()) * side / size.width()))));
        else
            target = QSize(std::max(1, int(std::lround(double(size.width()) * side / size.height()))), side);
        reader.setScaledSize(target);
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        QByteArray png;
        QBuffer output(&png);
        output.open(QIODevice::WriteOnly);
        if (!image.save(&output, "PNG"))
            return std::nullopt;
        if (png.size() <= kMediaThumbnailMaxBytes)
            return png;
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QByteArray>> buildMediaThumbnail(QByteArray encoded)
{
    if (encoded.isEmpty())
        co_return std::nullopt;
    std::optional<QByteArray> thumbnail = co_await velplat::runOnWorker(&thumbnailOf, encoded);
    co_return thumbnail;
}

} // namespace vl
