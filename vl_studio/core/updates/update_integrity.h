#pragma once
// What a downloaded build must pass before it comes near the program folder: it came from the
// download site over https, its SHA-256 digest is the manifest's, the manifest's digest is
// signed by the release key, and no path inside the archive lands outside the staging folder.
// All of it is portable: only the hand-over to the swap script is Windows code.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace vl {

// An archive that cannot be read (not a ZIP, truncated, too large) or a file system failure
// while unpacking it.
class ArchivioAggiornamentoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True exactly when `address` parses, its scheme is "https" and its host, lower-cased, is
// `downloadHost`: no other host, no subdomain, no plain http, no user info or other port.
bool isAllowedUpdateUrl(const std::optional<QString>& address, const QString& downloadHost);

// The value trimmed and lower-cased when it is then 64 hexadecimal digits; otherwise nothing.
std::optional<QString> parseSha256(const std::optional<QString>& value);

// The lower-case hexadecimal SHA-256 of `bytes`.
QString sha256Hex(const QByteArray& bytes);

// The digest of the file's bytes, read in pieces on a worker. Throws ArchivioAggiornamentoError
// when the file cannot be read.
QCoro::Task<QString> sha256OfFile(QString path);

// False when `expected` is no digest; otherwise whether the file's digest equals it.
QCoro::Task<bool> fileMatchesSha256(QString path, std::optional<QString> expected);

// The text the release key signs for one release: platform, release key and digest, so that
// a signature can be moved neither to another build nor to another platform.
QByteArray testoFirmatoRilascio(const QString& platform, const QString& releaseKey, const QString& sha256);

// Whether `signature` (64 bytes) is the release key's Ed25519 signature of the release's
// signed text. An empty or malformed key or signature is false.
bool firmaRilascioValida(const QByteArray& publicKey, const QString& platform, const QString& releaseKey,
                         const QString& sha256, const QByteArray& signature);

// The path at which an archive entry may be written under `stagingFolder`, or nothing when the
// entry must be refused ("..", absolute, a drive letter or any ":", nothing left after
// dropping "." and empty parts, or a link in the way that leads outside).
std::optional<QString> safeArchivePath(const QString& stagingFolder, const QString& entryName);

// Unpacks the ZIP `archive` into `stagingFolder` on a worker. False, with nothing written, when
// any entry's path is refused; true when every entry was written. Throws
// ArchivioAggiornamentoError for an unreadable or empty archive or a file system failure.
QCoro::Task<bool> extractUpdateArchive(QByteArray archive, QString stagingFolder);

} // namespace vl
