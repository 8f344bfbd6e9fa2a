#pragma once
// The keys of a vault and the sealing of the index and chunks. Everything derives
// deterministically from the recovery code and the studio salt, so a device holding only the
// code can open every snapshot. Seals are XChaCha20-Poly1305: ciphertext followed by its
// 16-byte tag. Work on 64 KiB or more runs on a worker; the caller's loop keeps turning.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace vl {

inline constexpr qsizetype kVlsbakLunghezzaChiave = 32;
inline constexpr qsizetype kVlsbakLunghezzaNonce = 24;
inline constexpr qsizetype kVlsbakLunghezzaSalt = 16;
// From this many bytes up, sealing, opening and digests run on a worker thread.
inline constexpr qsizetype kVlsbakSogliaLavoratore = 65536;

// "CAMPO" for a salt other than 16 bytes (before the code is looked at), "CODICE_FORMA" for a
// malformed code.
velplat::SecretBytes vlsbakChiaveBackupSulPosto(const QString& codice, QByteArrayView salt);
velplat::SecretBytes vlsbakChiaveSnapshotSulPosto(const velplat::SecretBytes& chiaveBackup, QByteArrayView salt,
                                                  qint64 serie);
QByteArray vlsbakNonceIndiceSulPosto(const velplat::SecretBytes& chiaveSnapshot);
QByteArray vlsbakNoncePezzoSulPosto(const velplat::SecretBytes& chiaveSnapshot, qint64 indice);
QByteArray vlsbakCifraSulPosto(QByteArrayView aad, QByteArrayView chiaro, const velplat::SecretBytes& chiave,
                               QByteArrayView nonce);
// The same seal written at `uscita`: chiaro.size() + 16 bytes, ciphertext then tag. `uscita`
// may be chiaro.data() itself, so a chunk gathered in a buffer is sealed where it lies.
void vlsbakCifraIn(QByteArrayView aad, QByteArrayView chiaro, const velplat::SecretBytes& chiave, QByteArrayView nonce,
                   char* uscita);
// "TRONCATO" for fewer than 16 bytes; a failed tag becomes `codiceErrore` with no message.
QByteArray vlsbakDecifraSulPosto(QByteArrayView aad, const velplat::SecretBytes& chiave, QByteArrayView sigillato,
                                 const QString& codiceErrore, QByteArrayView nonce);
// The same opening done where the bytes lie: afterwards `sigillato` holds the plaintext (and
// nothing when the tag fails).
void vlsbakDecifraNelPosto(QByteArrayView aad, const velplat::SecretBytes& chiave, QByteArray& sigillato,
                           const QString& codiceErrore, QByteArrayView nonce);

QCoro::Task<velplat::SecretBytes> vlsbakChiaveBackup(QString codice, QByteArray salt);
QCoro::Task<velplat::SecretBytes> vlsbakChiaveSnapshot(velplat::SecretBytes chiaveBackup, QByteArray salt,
                                                       qint64 serie);
QCoro::Task<QByteArray> vlsbakNonceIndice(velplat::SecretBytes chiaveSnapshot);
QCoro::Task<QByteArray> vlsbakNoncePezzo(velplat::SecretBytes chiaveSnapshot, qint64 indice);
QCoro::Task<QByteArray> vlsbakCifra(QByteArray aad, QByteArray chiaro, velplat::SecretBytes chiave, QByteArray nonce);
QCoro::Task<QByteArray> vlsbakDecifra(QByteArray aad, velplat::SecretBytes chiave, QByteArray sigillato,
                                      QString codiceErrore, QByteArray nonce);

// A known series number, for the rollback check of restore. An unknown note is ignored.
struct SerieNota {
    bool ignota = false;
    qint64 serie = 0;

    // The note of a source that knows nothing.
    static SerieNota sconosciuta() { return SerieNota{true, 0}; }
};

} // namespace vl
