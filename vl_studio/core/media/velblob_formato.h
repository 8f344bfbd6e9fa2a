#pragma once
// VELBLOB1 media blobs: an 80-byte authenticated header, the content in AES-256-GCM chunks of
// 1 MiB (each ciphertext + 16-byte tag), and a 32-byte trailer MAC over all chunk tags.
// Header (little-endian): magic "VELBLOB1" (8), version 1 (1), suite 1 (1), flags (2, bit 0 =
// padded to 64 KiB), chunk size (4), blob id (16), plaintext length (8), chunk count (4),
// reserved (4), header MAC = HMAC-SHA256 of bytes 0..47 (32).

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/devices/lavoro_aes.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

namespace vl {

inline constexpr qsizetype kVelblobHeaderLength = 80;
inline constexpr qsizetype kVelblobTrailerLength = 32;
inline constexpr qsizetype kVelblobTagLength = 16;
inline constexpr qint64 kVelblobChunkSize = 1048576;
inline constexpr qint64 kVelblobPadding = 65536;

// The three working keys of one blob, from its cek and blob id.
struct VelblobKeys {
    velplat::SecretBytes encryptionKey;
    velplat::SecretBytes macKey;
    // 12 bytes: the base of every chunk nonce.
    QByteArray nonceBase;
};

// HKDF-SHA256(cek, salt = blob id, info = media key label, 80 bytes). Throws VelblobException
// "INVALID_KEY_LENGTH" for a cek other than 32 bytes or a blob id other than 16.
VelblobKeys velblobDeriveKeys(const velplat::SecretBytes& cek, const QByteArray& blobId);

// What a reader tells its caller about a verified header.
struct VelblobHeaderInfo {
    qint64 chunkSize = 0;
    qint64 chunkCount = 0;
    qint64 plaintextLength = 0;
    bool padded = false;

    qint64 paddedLen() const;
    // Ciphertext length (without tag) of chunk `index`; "MALFORMED" outside 0..count-1.
    qint64 chunkCipherLength(qint64 index) const;
};

// Padded length: the plaintext length rounded up to 64 KiB when padded.
qint64 velblobPaddedLength(qint64 plaintextLength, bool padded);
// Nonce of chunk `index`: the base with its first four bytes XORed with the index.
QByteArray velblobChunkNonce(const QByteArray& nonceBase, quint32 index);
// Additional data of chunk `index`: header MAC, index (u32 LE), chunk count (u32 LE).
QByteArray velblobChunkAad(const QByteArray& headerMac, quint32 index, quint32 chunkCount);
// Trailer: HMAC-SHA256 over trailer label, header MAC and every chunk tag in order.
QByteArray velblobTrailerMac(const velplat::SecretBytes& macKey, const QByteArray& headerMac, const QByteArray& tags);
// Writes the plaintext length at offset 32 of the header (8 bytes, little-endian);
// "MALFORMED" for a negative value.
void velblobScriviUint64Le(QByteArray& header, qint64 value);

// Chunks a writer or a reader keeps sealing or opening on workers at once: enough to keep a
// few cores busy while the caller reads and writes, and a bound on the memory they hold.
inline constexpr qsizetype kVelblobChunksInFlight = 4;

} // namespace vl
