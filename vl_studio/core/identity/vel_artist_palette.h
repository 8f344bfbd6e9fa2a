#pragma once
// The nine artist colours, and the two ways to get one: from a token stored on the person
// (a colour name or "#rrggbb" / "#aarrggbb") or from a number derived from the person's
// identity. The red of errors is never an artist colour.

#include <QRgb>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vl {

class VelArtistPalette {
public:
    VelArtistPalette() = delete;

    struct Voce {
        const char* token;
        QRgb colore;
    };
    static constexpr std::array<Voce, 9> kColori{{
        {"blue", 0xFF3B82F6},
        {"green", 0xFF22C55E},
        {"amber", 0xFFF59E0B},
        {"violet", 0xFF8B5CF6},
        {"pink", 0xFFEC4899},
        {"cyan", 0xFF06B6D4},
        {"orange", 0xFFF97316},
        {"teal", 0xFF14B8A6},
        {"purple", 0xFFA855F7},
    }};
    static constexpr QRgb kRossoRiservato = 0xFFEF4444;

    // Trimmed and lower-cased: one of the nine names, or a hexadecimal colour other than the
    // reserved red; else nothing.
    static std::optional<QRgb> daToken(const std::optional<QString>& token);
    // The colour at |n| modulo 9.
    static QRgb casella(qint64 n);

    // 32-bit FNV-1a over the UTF-16 code units of an already normalised identity key, modulo
    // `count`: the stable index that gives a person the same colour on every device. 0 for an
    // empty key or a count of 0 or less.
    static int indiceDaChiave(QStringView chiave, int count);
    static quint32 fnv1a(QStringView text);

private:
    static std::optional<QRgb> daEsadecimale(const QString& token);
    static bool stessoColore(QRgb colour);
};

} // namespace vl
