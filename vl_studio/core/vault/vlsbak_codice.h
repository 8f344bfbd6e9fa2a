#pragma once
// The recovery code: 48 symbols of Crockford's base-32 alphabet (240 bits), from which every
// backup key of a vault derives. People may type it in lower case, with dashes, spaces or line
// breaks, and with I, L, O for 1, 1, 0.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QDebug;

namespace vl {

inline constexpr char kVlsbakAlfabetoCodice[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr qsizetype kVlsbakSimboliCodice = 48;
inline constexpr qsizetype kVlsbakByteCodice = 30;

// A secure random source: `count` uniformly random bytes.
using VlsbakCasuale = std::function<QByteArray(qsizetype count)>;
// The platform's secure random source.
VlsbakCasuale vlsbakCasualeDiSistema();

// One code as text. Its text form never shows the code, so it is safe in logs.
class VlsbakCodiceRecupero {
public:
    explicit VlsbakCodiceRecupero(QString testo)
        : m_testo(std::move(testo))
    {
    }
    const QString& testo() const { return m_testo; }
    // Always "VlsbakCodiceRecupero(48 caratteri, non stampati)".
    QString toString() const;

private:
    QString m_testo;
};

QDebug operator<<(QDebug debug, const VlsbakCodiceRecupero& codice);

// 48 symbols, each the low five bits of one random byte.
VlsbakCodiceRecupero vlsbakGeneraCodice(const VlsbakCasuale& casuale = vlsbakCasualeDiSistema());
// The canonical 48-symbol text, or "CODICE_FORMA" naming only the offending character.
QString vlsbakNormalizzaCodice(const QString& testo);
// The 30 code bytes, five bits a symbol, most significant bit first (normalising first).
velplat::SecretBytes vlsbakByteDelCodice(const QString& testo);
// Whether both texts normalise to the same code; false when either is malformed.
bool vlsbakCodiciCombaciano(const QString& a, const QString& b);

} // namespace vl
