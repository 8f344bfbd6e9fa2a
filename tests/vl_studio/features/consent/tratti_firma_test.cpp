#include "vl_studio/features/consent/tratti_firma.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

namespace tratti_firma_test {

const QString kPrefisso = QStringLiteral("data:image/png;base64,");

// The PNG inside a signature value, decoded; a null image when the value is not one.
QImage decodifica(const QString& valore)
{
    if (!valore.startsWith(kPrefisso))
        return {};
    const QByteArray base64 = valore.mid(kPrefisso.size()).toLatin1();
    const auto decodificato = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificato)
        return {};
    QImage image;
    image.loadFromData(*decodificato, "PNG");
    return image;
}

bool tuttoBianco(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgba(255, 255, 255, 255))
                return false;
    return true;
}

TEST(FirmaPng, TheValueIsAPaddedBase64PngAsLargeAsTheRoundedAreaOnOpaqueWhite)
{
    const vl::consent::TrattiFirma tratti{{QPointF(20, 100), QPointF(300, 100), QPointF(300, 40)}};
    const QString valore = vl::consent::valoreFirma(tratti, QSizeF(587.6, 200));
    ASSERT_TRUE(valore.startsWith(kPrefisso));
    EXPECT_EQ(valore.mid(kPrefisso.size()).size() % 4, 0); // standard Base64 keeps its padding
    const QImage image = decodifica(valore);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(588, 200));
    for (const QPoint angolo : {QPoint(0, 0), QPoint(587, 0), QPoint(0, 199), QPoint(587, 199), QPoint(500, 150)})
        EXPECT_EQ(image.pixel(angolo), qRgba(255, 255, 255, 255)) << angolo.x() << "," << angolo.y();
    // Along both segments of the stroke the pixels are black.
    for (const QPoint punto : {QPoint(30, 100), QPoint(160, 100), QPoint(290, 100), QPoint(300, 70), QPoint(300, 45)}) {
        const QRgb pixel = image.pixel(punto);
        EXPECT_LT(qGray(pixel), 40) << punto.x() << "," << punto.y();
        EXPECT_EQ(qAlpha(pixel), 255);
    }
    // Two pixels away from the 2.6 wide line, white again.
    EXPECT_EQ(image.pixel(160, 104), qRgba(255, 255, 255, 255));
}

TEST(FirmaPng, StrokesOfOnePointAreLeftOutAndOthersStillAppear)
{
    const vl::consent::TrattiFirma soloPunti{{QPointF(50, 50)}, {QPointF(120, 80)}};
    const QImage vuota = decodifica(vl::consent::valoreFirma(soloPunti, QSizeF(200, 120)));
    ASSERT_EQ(vuota.size(), QSize(200, 120));
    EXPECT_TRUE(tuttoBianco(vuota));

    vl::consent::TrattiFirma misti = soloPunti;
    misti.append({QPointF(10, 10), QPointF(10, 110)});
    const QImage image = decodifica(vl::consent::valoreFirma(misti, QSizeF(200, 120)));
    EXPECT_LT(qGray(image.pixel(10, 60)), 40);
    EXPECT_EQ(image.pixel(50, 50), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixel(120, 80), qRgba(255, 255, 255, 255));
}

TEST(FirmaPng, PointsOutsideTheAreaAreDrawnOffTheImage)
{
    const vl::consent::TrattiFirma tratti{{QPointF(-40, 30), QPointF(60, 30)}};
    const QImage image = decodifica(vl::consent::valoreFirma(tratti, QSizeF(100, 60)));
    EXPECT_LT(qGray(image.pixel(0, 30)), 40);
    EXPECT_LT(qGray(image.pixel(58, 30)), 40);
    EXPECT_EQ(image.pixel(80, 30), qRgba(255, 255, 255, 255));
}

TEST(FirmaPng, ThePadCountsAsDrawnOnlyWithAStrokeOfTwoPointsOrMore)
{
    struct Caso {
        vl::consent::TrattiFirma tratti;
        bool disegnata;
    };
    const std::vector<Caso> casi{
        {{}, false},
        {{{QPointF(1, 1)}}, false},
        {{{QPointF(1, 1)}, {QPointF(2, 2)}}, false},
        {{{QPointF(1, 1)}, {QPointF(2, 2), QPointF(3, 3)}}, true},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::consent::firmaDisegnata(caso.tratti), caso.disegnata) << caso.tratti.size();
}

} // namespace tratti_firma_test
