#include "vl_studio/shared/qr/qr_accoppiamento.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace qr_accoppiamento_test {

// Reads the view's picture, put on a light background wide enough for a scanner's quiet zone.
std::string leggiVista(QWidget& vista)
{
    const QImage foto = vista.grab().toImage();
    QImage sfondo(foto.width() + 80, foto.height() + 80, QImage::Format_Grayscale8);
    sfondo.fill(Qt::white);
    {
        QPainter p(&sfondo);
        p.drawImage(40, 40, foto);
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result letto = ZXing::ReadBarcode(
        {sfondo.constBits(), sfondo.width(), sfondo.height(), ZXing::ImageFormat::Lum, int(sfondo.bytesPerLine())},
        hints);
    return letto.isValid() ? letto.text() : std::string("<unreadable>");
}

TEST(QrAccoppiamentoVista, ShowsTheTextOnAWhiteSquareOfTheGivenSide)
{
    const QString indirizzo = QStringLiteral("https://velarion.studio/esempio/consenso/?lang=de&nome=Ettore+R.");
    vl::QrAccoppiamento vista(indirizzo, 200);
    EXPECT_EQ(vista.size(), QSize(200, 200));
    EXPECT_EQ(vista.sizeHint(), QSize(200, 200));
    EXPECT_EQ(leggiVista(vista), indirizzo.toStdString());

    const QImage foto = vista.grab().toImage();
    // Inside the margin the square is white; the corner beyond the radius is not painted.
    EXPECT_EQ(foto.pixelColor(6, 100), QColor(Qt::white));
    EXPECT_EQ(foto.pixelColor(100, 193), QColor(Qt::white));
    EXPECT_NE(foto.pixelColor(0, 0), QColor(Qt::white));
    // The top-left finder pattern starts right at the margin.
    EXPECT_EQ(foto.pixelColor(13, 13), QColor(Qt::black));
}

TEST(QrAccoppiamentoVista, EmptyOrUnencodableTextShowsNothing)
{
    for (const QString& testo : {QString(), QString(3000, QChar(u'z'))}) {
        vl::QrAccoppiamento vista(testo, 200);
        EXPECT_EQ(vista.size(), QSize(0, 0));
        EXPECT_EQ(vista.sizeHint(), QSize(0, 0));
        EXPECT_TRUE(vista.matrice().vuota());
    }
}

} // namespace qr_accoppiamento_test
