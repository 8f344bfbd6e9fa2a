#include "vl_studio/core/identity/vel_artist_palette.h"

namespace vl {

std::optional<QRgb> VelArtistPalette::daToken(const std::optional<QString>& token)
{
    const QString t = token.value_or(QString()).trimmed().toLower();
    if (t.isEmpty())
        return std::nullopt;
    for (const Voce& voce : kColori) {
        if (t == QLatin1String(voce.token))
            return voce.colore;
    }
    const std::optional<QRgb> colour = daEsadecimale(t);
    if (!colour || stessoColore(*colour))
        return std::nullopt;
    return colour;
}

std::optional<QRgb> VelArtistPalette::daEsadecimale(const QString& token)
{
    if (!token.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QStringView digits = QStringView(token).mid(1);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<quint32>(d);
    }
    return digits.size() == 6 ? (0xFF000000u | value) : value;
}

bool VelArtistPalette::stessoColore(QRgb colour)
{
    return colour == kRossoRiservato;
}

QRgb VelArtistPalette::casella(qint64 n)
{
    // |n| mod 9 without overflowing on the most negative number.
    const qint64 r = n % 9;
    return kColori[static_cast<size_t>(r < 0 ? -r : r)].colore;
}

quint32 VelArtistPalette::fnv1a(QStringView text)
{
    quint32 h = 0x811C9DC5u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

int VelArtistPalette::indiceDaChiave(QStringView chiave, int count)
{
    if (count <= 0 || chiave.isEmpty())
        return 0;
    return static_cast<int>(fnv1a(chiave) % static_cast<quint32>(count));
}

} // namespace vl
