#pragma once
// One AES-256-GCM job (seal without a tag, open with one). Jobs on 64 KiB or more run on a
// worker thread so the UI thread never seals or opens a large piece itself.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

inline constexpr qsizetype kSogliaLavoratoreAes = 65536;

struct LavoroAes {
    velplat::SecretBytes chiave;
    QByteArray nonce;
    QByteArray datiAggiuntivi;
    QByteArray dati;
    // Present to open, absent to seal.
    std::optional<QByteArray> tag;
};

struct EsitoAes {
    // Ciphertext when sealing, plaintext when opening (empty when the tag did not verify).
    QByteArray uscita;
    // The tag, when sealing.
    QByteArray tag;
    // False only when opening and the tag did not verify.
    bool ok = true;
};

// In place; other failures than a wrong tag are thrown (velplat::CryptoError).
EsitoAes eseguiAesSulPosto(const LavoroAes& lavoro);
// On a worker when the data is kSogliaLavoratoreAes bytes or more, in place otherwise.
QCoro::Task<EsitoAes> eseguiAes(LavoroAes lavoro);

// Chunked formats store each ciphertext followed by its tag in one buffer. These work on that
// layout (on a worker from kSogliaLavoratoreAes bytes, like eseguiAes) without joining or
// splitting a chunk: the seal answers ciphertext + tag; the open takes ciphertext + tag in
// `dati` (no `tag`) and answers the plaintext in the same buffer, or nothing when the tag does
// not verify.
QCoro::Task<QByteArray> sigillaConTag(LavoroAes lavoro);
QCoro::Task<std::optional<QByteArray>> apriConTag(LavoroAes lavoro);

} // namespace vl
