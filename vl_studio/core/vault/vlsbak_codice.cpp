#include "vl_studio/core/vault/vlsbak_codice.h"

#include "platform/crypto/secure_random.h"
#include "vl_studio/core/vault/vlsbak_exception.h"

#include <QDebug>

namespace vl {

namespace {

const QString& alfabeto()
{
    static const QString testo = QString::fromLatin1(kVlsbakAlfabetoCodice);
    return testo;
}

} // namespace

VlsbakCasuale vlsbakCasualeDiSistema()
{
    return [](qsizetype count) { return velplat::randomBytes(count); };
}

QString VlsbakCodiceRecupero::toString() const
{
    return QStringLiteral("VlsbakCodiceRecupero(48 caratteri, non stampati)");
}

QDebug operator<<(QDebug debug, const VlsbakCodiceRecupero& codice)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << codice.toString();
    return debug;
}

VlsbakCodiceRecupero vlsbakGeneraCodice(const VlsbakCasuale& casuale)
{
    const QByteArray byte = casuale(kVlsbakSimboliCodice);
    if (byte.size() != kVlsbakSimboliCodice)
        throw std::runtime_error("la sorgente casuale non ha dato 48 byte");
    QString testo;
    testo.reserve(kVlsbakSimboliCodice);
    for (const char b : byte)
        testo += alfabeto().at(uchar(b) & 0x1F);
    return VlsbakCodiceRecupero(testo);
}

QString vlsbakNormalizzaCodice(const QString& testo)
{
    const QString maiuscolo = testo.toUpper();
    QString codice;
    codice.reserve(kVlsbakSimboliCodice);
    for (const char32_t punto : maiuscolo.toUcs4()) {
        if (punto == U'-' || punto == U' ' || punto == U'\n' || punto == U'\r' || punto == U'\t')
            continue;
        if (punto == U'I' || punto == U'L') {
            codice += QLatin1Char('1');
            continue;
        }
        if (punto == U'O') {
            codice += QLatin1Char('0');
            continue;
        }
        if (punto > 127 || !alfabeto().contains(QChar(char16_t(punto)))) {
            throw VlsbakException(QStringLiteral("CODICE_FORMA"),
                                  QStringLiteral("carattere \"%1\" non appartiene al codice di recupero")
                                      .arg(QString::fromUcs4(&punto, 1)));
        }
        codice += QChar(char16_t(punto));
    }
    if (codice.size() != kVlsbakSimboliCodice) {
        throw VlsbakException(QStringLiteral("CODICE_FORMA"),
                              QStringLiteral("il codice di recupero ha %1 caratteri invece di 48").arg(codice.size()));
    }
    return codice;
}

velplat::SecretBytes vlsbakByteDelCodice(const QString& testo)
{
    const QString codice = vlsbakNormalizzaCodice(testo);
    velplat::SecretBytes byte(kVlsbakByteCodice);
    quint32 accumulatore = 0;
    int bit = 0;
    qsizetype scritti = 0;
    for (const QChar simbolo : codice) {
        accumulatore = (accumulatore << 5) | quint32(alfabeto().indexOf(simbolo));
        bit += 5;
        while (bit >= 8) {
            bit -= 8;
            byte.data()[scritti++] = static_cast<unsigned char>((accumulatore >> bit) & 0xFF);
        }
        accumulatore &= (1u << bit) - 1;
    }
    return byte;
}

bool vlsbakCodiciCombaciano(const QString& a, const QString& b)
{
    try {
        return vlsbakNormalizzaCodice(a) == vlsbakNormalizzaCodice(b);
    } catch (const VlsbakException& e) {
        if (e.codice() == QLatin1String("CODICE_FORMA"))
            return false;
        throw;
    }
}

} // namespace vl
