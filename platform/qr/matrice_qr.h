#pragma once
// A text turned into the modules of a QR code (through libqrencode): byte mode, error
// correction level L, the smallest version (1 to 40) that holds the text's UTF-8 bytes.
//
//   const velplat::MatriceQr m = velplat::MatriceQr::daTesto(QStringLiteral("https://…"));
//   for (int r = 0; r < m.lato(); ++r) for (int c = 0; c < m.lato(); ++c) if (m.scuro(r, c)) …
//
// No quiet zone is included: whoever draws the code decides the margin around it.

#include <QString>

#include <cstdint>
#include <vector>

namespace velplat {

class MatriceQr {
public:
    // An empty matrix (side 0): nothing to draw.
    MatriceQr() = default;

    // The code of `testo`; an empty matrix when the text is empty or too long for version 40.
    static MatriceQr daTesto(const QString& testo);

    bool vuota() const { return m_lato == 0; }
    // Modules a side (21 for version 1, 4 more per version); 0 when empty.
    int lato() const { return m_lato; }
    // 1 to 40; 0 when empty.
    int versione() const { return m_versione; }
    // Row and column from the top left; out of range reads as light.
    bool scuro(int riga, int colonna) const;

private:
    int m_lato = 0;
    int m_versione = 0;
    std::vector<std::uint8_t> m_moduli;
};

} // namespace velplat
