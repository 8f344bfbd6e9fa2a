#pragma once
// Colour palettes: named lists of opaque colours the user picks from, edits, imports from a
// text file, exports as a text file or makes from a photo. The palette value, its JSON form
// (the editor's palette store), its text form (the exchange file), colour codes, the list of
// last-used colours and the two starting palettes.
//
// Readers never throw for bad input: they answer none and skip unreadable colours. Only the
// file import fails, with a typed error, and it bounds what it reads: files above
// kTavolozzaMaxBytes are refused before reading, and reading stops at the colour cap.

#include "vel_design_core/src/record_json.h"

#include <QRgb>
#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veldc::colore {

// The largest palette file the import reads, in bytes.
inline constexpr qint64 kTavolozzaMaxBytes = qint64(1) << 20;
// The most colours one palette holds when read from a file or the store.
inline constexpr std::size_t kTavolozzaMaxColori = 1024;
// Last-used colours kept.
inline constexpr std::size_t kUltimiColoriMax = 8;

struct Tavolozza {
    QString id;
    QString nome;
    std::vector<QRgb> colori; // always opaque; duplicates allowed

    bool operator==(const Tavolozza&) const = default;

    // {"id", "nome", "colori": ["#RRGGBB", ...]}.
    Json toJson() const;
    // None unless an object whose "id" and "nome" are strings and "colori" an array; colours
    // that are not valid code strings are skipped; at most kTavolozzaMaxColori are kept.
    static std::optional<Tavolozza> daJson(const Json& value);
};

// "#RRGGBB" of the low 24 bits, upper case; the alpha is never written.
QString codiceColore(QRgb colore);
// "#abc", "aabbcc", " #A1B2C3 " ... as an opaque colour; none otherwise.
std::optional<QRgb> coloreDaCodice(const QString& codice);

// The colour (made opaque) first, then the old list without it, at most kUltimiColoriMax.
std::vector<QRgb> conUltimoColore(const std::vector<QRgb>& ultimi, QRgb colore);

// The exchange text: a "Name:" line, "Columns: 8", "#", then "  r   g   b\t#RRGGBB" lines.
QString tavolozzaInTesto(const Tavolozza& tavolozza);
// Reads the exchange text and the usual palette files tolerantly; none when no colour is
// read. Reading stops at kTavolozzaMaxColori colours.
std::optional<Tavolozza> tavolozzaDaTesto(const QString& testo, const QString& id);

// The file name the text form is shared under: the name with every run of characters other
// than A-Z, a-z and 0-9 made "_" ("tavolozza" when nothing is left), then ".gpl".
QString nomeFileTavolozza(const Tavolozza& tavolozza);

// "Black and grey" (id "bng") and "Pelle" (id "pelle").
std::vector<Tavolozza> tavolozzeDiPartenza();

// A palette file could not be imported; `motivo` tells the editor which message to show.
class TavolozzaError : public std::runtime_error {
public:
    enum class Motivo { nonApribile, troppoGrande, troppiColori, nonLetta };

    TavolozzaError(Motivo motivo, const std::string& what)
        : std::runtime_error(what)
        , m_motivo(motivo)
    {
    }

    Motivo motivo() const { return m_motivo; }

private:
    Motivo m_motivo;
};

// Imports a palette text file (UTF-8, malformed bytes replaced) with the given id. Throws
// TavolozzaError when the file cannot be opened, is larger than kTavolozzaMaxBytes (refused
// unread), holds more than kTavolozzaMaxColori colours (reading stops at the first colour
// past the cap) or holds no readable colour.
Tavolozza importaTavolozza(const QString& path, const QString& id);

} // namespace veldc::colore
