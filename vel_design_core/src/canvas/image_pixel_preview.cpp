#include "vel_design_core/src/canvas/image_pixel_preview.h"

namespace veldc::canvas {

ImagePixelPreview::ImagePixelPreview(QObject* parent)
    : QObject(parent)
{
}

void ImagePixelPreview::show(const QString& imageId, QImage image)
{
    m_imageId = imageId;
    m_image = std::move(image);
    Q_EMIT changed();
}

void ImagePixelPreview::clear()
{
    if (!m_imageId && m_image.isNull())
        return;
    m_imageId.reset();
    m_image = QImage();
    Q_EMIT changed();
}

void ImagePixelPreview::showOriginal(bool original)
{
    if (m_showOriginal == original)
        return;
    m_showOriginal = original;
    Q_EMIT changed();
}

std::optional<QImage> ImagePixelPreview::imageFor(const QString& imageId) const
{
    if (m_showOriginal || !m_imageId || *m_imageId != imageId || m_image.isNull())
        return std::nullopt;
    return m_image;
}

} // namespace veldc::canvas

#include "moc_image_pixel_preview.cpp"
