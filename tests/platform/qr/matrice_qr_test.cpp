#include "platform/qr/matrice_qr.h"

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matrice_qr_test {

// Reads the matrix back as a scanner would: a 4-module quiet zone, 4 pixels a module.
std::string leggiMatrice(const velplat::MatriceQr& m)
{
    constexpr int kScala = 4;
    constexpr int kQuiete = 4;
    const int lato = (m.lato() + 2 * kQuiete) * kScala;
    std::vector<std::uint8_t> pixel(std::size_t(lato) * std::size_t(lato), 255);
    for (int y = 0; y < lato; ++y)
        for (int x = 0; x < lato; ++x)
            if (m.scuro(y / kScala - kQuiete, x / kScala - kQuiete))
                pixel[std::size_t(y) * std::size_t(lato) + std::size_t(x)] = 0;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result letto = ZXing::ReadBarcode({pixel.data(), lato, lato, ZXing::ImageFormat::Lum}, hints);
    return letto.isValid() ? letto.text() : std::string("<unreadable>");
}

struct CasoVersione {
    int byte;      // UTF-8 length of the text
    int versione;  // smallest version holding that many bytes at level L
};

// Byte-mode capacities at level L: 17 (v1), 32 (v2), 53 (v3), 2953 (v40).
const CasoVersione kCasiVersione[] = {{1, 1}, {17, 1}, {18, 2}, {32, 2}, {33, 3}, {53, 3}, {54, 4}, {2953, 40}};

TEST(MatriceQrVersione, SmallestVersionForTheBytesAndReadsBack)
{
    for (const CasoVersione& caso : kCasiVersione) {
        // Digits only: byte mode still applies, so the capacity is the byte one.
        QString testo;
        for (int i = 0; i < caso.byte; ++i)
            testo.append(QChar(u'0' + i % 10));
        const velplat::MatriceQr m = velplat::MatriceQr::daTesto(testo);
        EXPECT_EQ(m.versione(), caso.versione) << caso.byte;
        EXPECT_EQ(m.lato(), 17 + 4 * caso.versione) << caso.byte;
        if (caso.byte <= 54) {
            EXPECT_EQ(leggiMatrice(m), testo.toStdString()) << caso.byte;
        }
    }
}

TEST(MatriceQrVersione, MultiByteTextCountsUtf8BytesAndKeepsAccents)
{
    // 9 characters, 17 UTF-8 bytes: still version 1; one more accent and it needs version 2.
    const QString uno = QStringLiteral("ÀÈÌÒÙàèì9");
    const velplat::MatriceQr m1 = velplat::MatriceQr::daTesto(uno);
    EXPECT_EQ(m1.versione(), 1);
    EXPECT_EQ(leggiMatrice(m1), uno.toStdString());
    const velplat::MatriceQr m2 = velplat::MatriceQr::daTesto(uno + QStringLiteral("é"));
    EXPECT_EQ(m2.versione(), 2);
}

TEST(MatriceQrVersione, AConsentLinkReadsBack)
{
    const QString indirizzo = QStringLiteral("https://velarion.studio/esempio/consenso/?lang=it&nome=Ettore+R.");
    const velplat::MatriceQr m = velplat::MatriceQr::daTesto(indirizzo);
    ASSERT_FALSE(m.vuota());
    EXPECT_EQ(m.lato(), 17 + 4 * m.versione());
    EXPECT_EQ(leggiMatrice(m), indirizzo.toStdString());
}

TEST(MatriceQrVuota, EmptyOrTooLongTextGivesNoModules)
{
    const QString troppo(2954, QChar(u'a'));
    for (const QString& testo : {QString(), troppo}) {
        const velplat::MatriceQr m = velplat::MatriceQr::daTesto(testo);
        EXPECT_TRUE(m.vuota());
        EXPECT_EQ(m.lato(), 0);
        EXPECT_EQ(m.versione(), 0);
        EXPECT_FALSE(m.scuro(0, 0));
    }
}

TEST(MatriceQrVuota, OutsideTheMatrixReadsLight)
{
    const velplat::MatriceQr m = velplat::MatriceQr::daTesto(QStringLiteral("x"));
    // The finder pattern's corner is dark; beyond the edges nothing is.
    EXPECT_TRUE(m.scuro(0, 0));
    EXPECT_FALSE(m.scuro(-1, 0));
    EXPECT_FALSE(m.scuro(0, m.lato()));
    EXPECT_FALSE(m.scuro(m.lato(), m.lato()));
}

} // namespace matrice_qr_test
