// The gradient tool's preview: fill, clip, guide dashes and stop markers, read back from pixels.

#include "vel_design_core/src/anteprima_sfumatura_painter.h"

#include <gtest/gtest.h>

#include <QImage>

namespace anteprima_sfumatura_painter_test {

using namespace veldc;

namespace {

QImage paintPreview(const AnteprimaSfumaturaPainter& preview, QSize size = QSize(200, 100))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    preview.paint(painter, QSizeF(size));
    return image;
}

const QColor kBlue = QColor::fromRgba(AnteprimaSfumaturaPainter::kGuideColor);

bool near(const QColor& a, const QColor& b, int tol = 6)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol && std::abs(a.blue() - b.blue()) <= tol
        && std::abs(a.alpha() - b.alpha()) <= tol;
}

} // namespace

TEST(AnteprimaSfumatura, LinearFillGuideAndMarkers)
{
    // Sheet to screen: doubled and moved by (10, 0); stops at screen (30, 50) and (170, 50).
    const AnteprimaSfumaturaPainter preview(QPointF(10, 25), QPointF(80, 25), 0xFFFF0000, 0x000000FF, false,
                                            [](QPointF p) { return p * 2 + QPointF(10, 0); });
    const QImage image = paintPreview(preview);
    // Before the first stop the first colour holds; past the second, the transparent one.
    EXPECT_TRUE(near(image.pixelColor(2, 90), QColor(255, 0, 0, 255)));
    EXPECT_EQ(image.pixelColor(198, 90).alpha(), 0);
    // Markers: blue ring at radius 11, white between 8 and 11, fill within 8 (opaque even for
    // the transparent stop).
    EXPECT_TRUE(near(image.pixelColor(30, 50), QColor(255, 0, 0)));
    EXPECT_TRUE(near(image.pixelColor(170, 50), QColor(0, 0, 255)));
    EXPECT_TRUE(near(image.pixelColor(170, 50 - 11), kBlue, 40));
    EXPECT_TRUE(near(image.pixelColor(170, 50 - 9), QColor(Qt::white), 20));
    // Dashes along the guide from the first stop: drawn at e in [16, 24), gap at [24, 32).
    EXPECT_TRUE(near(image.pixelColor(30 + 20, 50), kBlue, 40));
    EXPECT_FALSE(near(image.pixelColor(30 + 28, 50), kBlue, 40));
}

TEST(AnteprimaSfumatura, RadialWithCoincidingStopsAndClip)
{
    QPainterPath clip;
    clip.addRect(0, 0, 100, 100);
    const AnteprimaSfumaturaPainter preview(QPointF(150, 50), QPointF(150, 50), 0xFF00FF00, 0xFF000000, true,
                                            [](QPointF p) { return p; }, clip);
    const QImage image = paintPreview(preview);
    // Radius 1: everything beyond is the second colour, but only inside the clip.
    EXPECT_TRUE(near(image.pixelColor(50, 50), QColor(0, 0, 0, 255)));
    EXPECT_EQ(image.pixelColor(120, 90).alpha(), 0);
    // Overlapping markers, filled with the (second) stop colour at the centre.
    EXPECT_TRUE(near(image.pixelColor(150, 50), QColor(0, 0, 0)));
    EXPECT_TRUE(near(image.pixelColor(150 + 11, 50), kBlue, 40));
    EXPECT_TRUE(preview.shouldRepaint(preview));
}

} // namespace anteprima_sfumatura_painter_test
