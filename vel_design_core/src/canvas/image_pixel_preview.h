#pragma once
// The live result of a raster edit of one image, shown by the painter in place of that
// image's bitmap. A change notifier: `changed` fires whenever what imageFor answers may have
// changed. UI thread only.

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

namespace veldc::canvas {

class ImagePixelPreview : public QObject {
    Q_OBJECT

public:
    explicit ImagePixelPreview(QObject* parent = nullptr);

    // Shows `image` in place of the image element `imageId`, replacing any earlier preview.
    void show(const QString& imageId, QImage image);
    // Removes the preview.
    void clear();
    // While set, the element's own bitmap shows (a press-to-compare).
    void showOriginal(bool original);

    // The preview bitmap for this element, or none.
    std::optional<QImage> imageFor(const QString& imageId) const;

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_imageId;
    QImage m_image;
    bool m_showOriginal = false;
};

} // namespace veldc::canvas
