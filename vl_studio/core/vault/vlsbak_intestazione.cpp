#include "vl_studio/core/vault/vlsbak_intestazione.h"

#include "platform/crypto/secure_random.h"
#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_exception.h"

#include <QtEndian>

namespace vl {

namespace {

constexpr char kMagic[] = "VLSBAK1";
constexpr qsizetype kLunghezzaMagic = 7;

void scriviCampo(QByteArray& intestazione, qsizetype posizione, const QByteArray& valore, qsizetype larghezza,
                 const char* etichetta)
{
    if (valore.size() != larghezza) {
        throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("%1 deve essere %2 byte, ricevuti %3")
                                                           .arg(QLatin1String(etichetta))
                                                           .arg(larghezza)
                                                           .arg(valore.size()));
    }
    intestazione.replace(posizione, larghezza, valore);
}

void scriviU32(QByteArray& intestazione, qsizetype posizione, qint64 valore)
{
    qToBigEndian(quint32(valore), intestazione.data() + posizione);
}

void scriviU64(QByteArray& intestazione, qsizetype posizione, qint64 valore)
{
    qToBigEndian(quint64(valore), intestazione.data() + posizione);
}

qint64 leggiU32(QByteArrayView byte, qsizetype posizione)
{
    return qint64(qFromBigEndian<quint32>(byte.data() + posizione));
}

qint64 leggiU64(QByteArrayView byte, qsizetype posizione)
{
    return qint64(qFromBigEndian<quint64>(byte.data() + posizione));
}

QString comeAscii(QByteArrayView byte)
{
    QString testo;
    for (const char c : byte)
        testo += uchar(c) > 127 ? QChar(QChar::ReplacementCharacter) : QChar(QLatin1Char(c));
    return testo;
}

} // namespace

QByteArray VlsbakIntestazione::parteFirmata() const
{
    QByteArray h(kVlsbakLunghezzaIntestazione, '\0');
    h.replace(0, kLunghezzaMagic, kMagic);
    h[7] = char(1);
    h[8] = char(suite);
    h[9] = char(1);
    h[10] = char(parametroA);
    h[11] = char(parametroB);
    scriviU32(h, 12, parametroC);
    scriviCampo(h, 16, salt, 16, "salt");
    scriviU64(h, 32, serie);
    scriviU64(h, 40, serieBase);
    scriviU64(h, 48, creatoMs);
    scriviCampo(h, 56, deviceId, 16, "device_id");
    scriviCampo(h, 72, studioId, 16, "studio_id");
    scriviU32(h, 88, numeroPezzi);
    scriviU32(h, 92, dimensionePezzo);
    scriviU64(h, 96, byteInChiaro);
    scriviCampo(h, 104, merkleRoot, 32, "merkle_root");
    scriviU32(h, 136, lunghezzaIndice);
    scriviCampo(h, 140, chiaveVerifica, 32, "chiave_verifica");
    return h;
}

VlsbakIntestazione VlsbakIntestazione::dallaParteFirmata(QByteArrayView byte)
{
    if (byte.size() < kVlsbakLunghezzaIntestazione)
        throw VlsbakException(QStringLiteral("TRONCATO"), QStringLiteral("intestazione più corta di 172 byte"));
    const QString magic = comeAscii(byte.first(kLunghezzaMagic));
    if (magic != QLatin1String(kMagic)) {
        throw VlsbakException(QStringLiteral("MAGIC"),
                              QStringLiteral("atteso VLSBAK1, trovato \"%1\"").arg(magic));
    }
    if (uchar(byte[7]) != 1) {
        throw VlsbakException(QStringLiteral("VERSIONE"),
                              QStringLiteral("versione intestazione %1 non supportata").arg(uchar(byte[7])));
    }
    if (uchar(byte[8]) != 1)
        throw VlsbakException(QStringLiteral("SUITE"), QStringLiteral("suite %1 non supportata").arg(uchar(byte[8])));

    VlsbakIntestazione h;
    h.suite = uchar(byte[8]);
    h.parametroA = uchar(byte[10]);
    h.parametroB = uchar(byte[11]);
    h.parametroC = leggiU32(byte, 12);
    h.salt = byte.sliced(16, 16).toByteArray();
    h.serie = leggiU64(byte, 32);
    h.serieBase = leggiU64(byte, 40);
    h.creatoMs = leggiU64(byte, 48);
    h.deviceId = byte.sliced(56, 16).toByteArray();
    h.studioId = byte.sliced(72, 16).toByteArray();
    h.numeroPezzi = leggiU32(byte, 88);
    h.dimensionePezzo = leggiU32(byte, 92);
    h.byteInChiaro = leggiU64(byte, 96);
    h.merkleRoot = byte.sliced(104, 32).toByteArray();
    h.lunghezzaIndice = leggiU32(byte, 136);
    h.chiaveVerifica = byte.sliced(140, 32).toByteArray();
    return h;
}

QByteArray vlsbakFoglia(QByteArrayView impronta)
{
    velplat::Sha256 hash;
    hash.update(QByteArrayView("\x00", 1));
    hash.update(impronta);
    return hash.finish();
}

QByteArray vlsbakRadiceMerkle(const QList<QByteArray>& foglie)
{
    if (foglie.isEmpty())
        throw VlsbakException(QStringLiteral("VUOTO"), QStringLiteral("uno snapshot senza pezzi non è uno snapshot"));
    QList<QByteArray> livello = foglie;
    while (livello.size() > 1) {
        QList<QByteArray> sopra;
        sopra.reserve((livello.size() + 1) / 2);
        for (qsizetype i = 0; i + 1 < livello.size(); i += 2) {
            velplat::Sha256 hash;
            hash.update(QByteArrayView("\x01", 1));
            hash.update(livello.at(i));
            hash.update(livello.at(i + 1));
            sopra.append(hash.finish());
        }
        if (livello.size() % 2 == 1)
            sopra.append(livello.constLast());
        livello = std::move(sopra);
    }
    return livello.constFirst();
}

bool vlsbakImprontaUguale(QByteArrayView a, QByteArrayView b)
{
    return velplat::constantTimeEquals(a, b);
}

QByteArray vlsbakAadPezzo(qint64 numeroPezzi, qint64 indice, qint64 serie)
{
    QByteArray aad(16, '\0');
    qToBigEndian(quint64(serie), aad.data());
    qToBigEndian(quint32(indice), aad.data() + 8);
    qToBigEndian(quint32(numeroPezzi), aad.data() + 12);
    return aad;
}

} // namespace vl
