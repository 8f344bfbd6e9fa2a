// Colours from pixels: the main colours of a photo by median cut and the gradient map.
#include "vel_design_core/src/color/colori_principali.h"
#include "vel_design_core/src/color/mappa_sfumatura.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veldc::colore {
namespace colore_immagine_test {
namespace {

QByteArray pixels(int count, uchar r, uchar g, uchar b, uchar a)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(char(r)).append(char(g)).append(char(b)).append(char(a));
    return out;
}

double luma(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

TEST(ColoriPrincipali, OneColourImageGivesThatColour)
{
    EXPECT_EQ(coloriPrincipali(pixels(300 * 200, 12, 200, 90, 255), 300, 200), (std::vector<QRgb>{0xFF0CC85A}));
}

TEST(ColoriPrincipali, FaintPixelsAreIgnored)
{
    EXPECT_TRUE(coloriPrincipali(pixels(64, 255, 0, 0, 127), 8, 8).empty());
    EXPECT_TRUE(coloriPrincipali(QByteArray(), 0, 0).empty());
}

TEST(ColoriPrincipali, HalvesComeOutDarkestFirst)
{
    // White top half, black bottom half.
    const QByteArray image = pixels(16 * 8, 255, 255, 255, 255) + pixels(16 * 8, 0, 0, 0, 255);
    EXPECT_EQ(coloriPrincipali(image, 16, 16), (std::vector<QRgb>{0xFF000000, 0xFFFFFFFF}));
}

TEST(ColoriPrincipali, ManyColoursGiveAtMostSixSortedByLuma)
{
    QByteArray image;
    for (int i = 0; i < 4096; ++i)
        image.append(char(i % 256)).append(char((i * 7) % 256)).append(char((i * 13) % 256)).append(char(255));
    const std::vector<QRgb> main = coloriPrincipali(image, 64, 64);
    ASSERT_EQ(main.size(), 6u);
    for (std::size_t i = 1; i < main.size(); ++i)
        EXPECT_LE(luma(main[i - 1]), luma(main[i])) << i;
    EXPECT_THROW(coloriPrincipali(image, 64, 65), std::invalid_argument);
}

TEST(MappaSfumatura, ColourAtTheEndsAndBetweenStops)
{
    const std::vector<quint32> stops{0xFF000000, 0xFF804020, 0xFFFFFFFF};
    EXPECT_EQ(coloreNellaScala(stops, 0), 0xFF000000u);
    EXPECT_EQ(coloreNellaScala(stops, 0.5), 0xFF804020u);
    EXPECT_EQ(coloreNellaScala(stops, 1), 0xFFFFFFFFu);
    EXPECT_EQ(coloreNellaScala(stops, 7), 0xFFFFFFFFu);
    EXPECT_EQ(coloreNellaScala({0x00000000, 0xFFFF0000}, 0.5), 0x80800000u); // halves round up
    EXPECT_THROW(coloreNellaScala({0xFF000000}, 0.5), std::invalid_argument);
}

TEST(MappaSfumatura, GreysTakeTheGradientsColours)
{
    const std::vector<quint32> blackToRed{0xFF000000, 0xFFFF0000};
    const QByteArray in = pixels(1, 255, 255, 255, 255) + pixels(1, 255, 255, 255, 128) + pixels(1, 9, 9, 9, 0)
                          + pixels(1, 0, 0, 0, 255);
    const QByteArray out = coloriAlPostoDeiGrigi(in, blackToRed);
    EXPECT_EQ(out, pixels(1, 255, 0, 0, 255) + pixels(1, 255, 0, 0, 128) + pixels(1, 0, 0, 0, 0) + pixels(1, 0, 0, 0, 255));
    // A translucent stop scales the pixel's alpha.
    const QByteArray half = coloriAlPostoDeiGrigi(pixels(1, 255, 255, 255, 200), {0xFF000000, 0x80FFFFFF});
    EXPECT_EQ(uchar(half[3]), 100);
    EXPECT_EQ(in, pixels(1, 255, 255, 255, 255) + pixels(1, 255, 255, 255, 128) + pixels(1, 9, 9, 9, 0)
                      + pixels(1, 0, 0, 0, 255)); // input untouched
}

} // namespace
} // namespace colore_immagine_test
} // namespace veldc::colore
