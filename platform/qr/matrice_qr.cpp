#include "platform/qr/matrice_qr.h"

#include <QDebug>

#include <qrencode.h>

#include <cerrno>
#include <memory>

namespace velplat {

MatriceQr MatriceQr::daTesto(const QString& testo)
{
    if (testo.isEmpty())
        return {};
    const QByteArray byte = testo.toUtf8();
    // Version 0 lets the library pick the smallest version that fits; encodeData always uses
    // byte mode, whatever the text looks like.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> codice(
        QRcode_encodeData(int(byte.size()), reinterpret_cast<const unsigned char*>(byte.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!codice) {
        // ERANGE: too long for any version; nothing else is expected for byte mode.
        qInfo() << "[qr] text not encodable, errno" << errno << "bytes" << byte.size();
        return {};
    }
    MatriceQr matrice;
    matrice.m_lato = codice->width;
    matrice.m_versione = codice->version;
    const std::size_t celle = std::size_t(codice->width) * std::size_t(codice->width);
    matrice.m_moduli.resize(celle);
    // Bit 0 of each byte tells dark from light; the other bits describe the module's role.
    for (std::size_t i = 0; i < celle; ++i)
        matrice.m_moduli[i] = codice->data[i] & 1u;
    return matrice;
}

bool MatriceQr::scuro(int riga, int colonna) const
{
    if (riga < 0 || colonna < 0 || riga >= m_lato || colonna >= m_lato)
        return false;
    return m_moduli[std::size_t(riga) * std::size_t(m_lato) + std::size_t(colonna)] != 0;
}

} // namespace velplat
