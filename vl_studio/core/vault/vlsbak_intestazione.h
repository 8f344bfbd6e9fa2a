#pragma once
// The VLSBAK1 container's fixed layout: the 172-byte signed header and its codec, the chunk
// additional data and the Merkle root that binds the chunks to the header. Every multi-byte
// integer on disk is big-endian.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace vl {

inline constexpr qsizetype kVlsbakLunghezzaIntestazione = 172;
inline constexpr qsizetype kVlsbakLunghezzaFirma = 64;
// Where the sealed index begins: header and signature.
inline constexpr qsizetype kVlsbakInizioIndice = kVlsbakLunghezzaIntestazione + kVlsbakLunghezzaFirma;
inline constexpr qsizetype kVlsbakLunghezzaTag = 16;
inline constexpr qsizetype kVlsbakDimensionePezzo = 1048576;
// The largest sealed index a reader accepts. A header is signed by a key it carries itself,
// so its sizes are outside input: this bounds the one allocation they drive directly.
inline constexpr qint64 kVlsbakIndiceMassimo = 64LL * 1024 * 1024;

// The header held in memory. Integers are kept signed 64-bit; byte fields at their on-disk
// width (checked when encoding).
struct VlsbakIntestazione {
    qint64 serie = 0;
    qint64 serieBase = 0;
    qint64 creatoMs = 0;
    QByteArray deviceId;
    QByteArray studioId;
    QByteArray salt;
    qint64 numeroPezzi = 0;
    qint64 dimensionePezzo = 0;
    qint64 byteInChiaro = 0;
    QByteArray merkleRoot;
    qint64 lunghezzaIndice = 0;
    QByteArray chiaveVerifica;
    qint64 suite = 1;
    qint64 parametroC = 65536;
    qint64 parametroB = 3;
    qint64 parametroA = 1;

    // The 172 header bytes; "CAMPO" for a byte field of the wrong width, checked in the order
    // salt, device_id, studio_id, merkle_root, chiave_verifica.
    QByteArray parteFirmata() const;
    // Decodes the first 172 bytes (the rest is ignored): "TRONCATO", "MAGIC", "VERSIONE" or
    // "SUITE". Nothing else is checked here; the signature guards the rest.
    static VlsbakIntestazione dallaParteFirmata(QByteArrayView byte);
};

// The Merkle leaf of a chunk's 32-byte digest: SHA-256 of 0x00 and the digest.
QByteArray vlsbakFoglia(QByteArrayView impronta);
// The root of the leaves: pairs hashed with a 0x01 prefix, an odd last node carried up
// unchanged. "VUOTO" for no leaves.
QByteArray vlsbakRadiceMerkle(const QList<QByteArray>& foglie);
// Equality in constant time; false at once for different lengths.
bool vlsbakImprontaUguale(QByteArrayView a, QByteArrayView b);
// The 16 bytes bound into chunk i's tag: serie (u64), i (u32), numero_pezzi (u32).
QByteArray vlsbakAadPezzo(qint64 numeroPezzi, qint64 indice, qint64 serie);

} // namespace vl
