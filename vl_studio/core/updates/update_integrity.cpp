#include "vl_studio/core/updates/update_integrity.h"

#include "platform/async/run_on_worker.h"
#include "platform/crypto/ed25519_key_pair.h"
#include "platform/crypto/sha256.h"
#include "platform/files/file_error.h"
#include "platform/files/safe_path.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <zip.h>

#include <memory>
#include <vector>

namespace vl {

namespace {

// Bounds for an update archive, checked before anything is written: far above a real build,
// low enough that a hostile archive cannot fill the disk.
constexpr zip_int64_t kMaxEntries = 50000;
constexpr zip_uint64_t kMaxTotalBytes = zip_uint64_t(4) * 1024 * 1024 * 1024;
constexpr qint64 kReadPiece = 1 << 20;

struct ChiudiZip {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ChiudiZip>;

struct ChiudiVoce {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using VoceZip = std::unique_ptr<zip_file_t, ChiudiVoce>;

struct Voce {
    QString path;
    bool cartella = false;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;
};

Zip apriZip(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The buffer is not copied: `bytes` outlives the archive in the caller.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ArchivioAggiornamentoError("update archive: " + text.toStdString());
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ArchivioAggiornamentoError("update archive is not a readable ZIP: " + text.toStdString());
    }
    zip_error_fini(&error);
    return Zip(archive);
}

void creaCartella(const QString& path)
{
    if (!QDir().mkpath(path))
        throw ArchivioAggiornamentoError("update archive: cannot create " + path.toStdString());
}

void scriviVoce(zip_t* archive, const Voce& voce)
{
    creaCartella(QFileInfo(voce.path).absolutePath());
    VoceZip entry(zip_fopen_index(archive, voce.index, 0));
    if (!entry)
        throw ArchivioAggiornamentoError("update archive: cannot open entry " + voce.path.toStdString() + ": "
                                         + QString::fromUtf8(zip_strerror(archive)).toStdString());
    QFile out(voce.path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ArchivioAggiornamentoError("update archive: cannot write " + voce.path.toStdString() + ": "
                                         + out.errorString().toStdString());
    std::vector<char> buffer(std::size_t(std::min<zip_uint64_t>(voce.size, kReadPiece)) + 1);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (got < 0)
            throw ArchivioAggiornamentoError("update archive: entry " + voce.path.toStdString()
                                             + " is damaged: " + QString::fromUtf8(zip_file_strerror(entry.get())).toStdString());
        if (got == 0)
            break;
        written += zip_uint64_t(got);
        // The declared size was checked against the bounds; an entry may not grow past it.
        if (written > voce.size)
            throw ArchivioAggiornamentoError("update archive: entry " + voce.path.toStdString()
                                             + " is larger than declared");
        if (out.write(buffer.data(), got) != got)
            throw ArchivioAggiornamentoError("update archive: cannot write " + voce.path.toStdString() + ": "
                                             + out.errorString().toStdString());
    }
    if (!out.flush())
        throw ArchivioAggiornamentoError("update archive: cannot write " + voce.path.toStdString());
}

bool estrai(const QByteArray& bytes, const QString& stagingFolder)
{
    Zip archive = apriZip(bytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntries)
        throw ArchivioAggiornamentoError("update archive: too many entries");
    // An empty file opens as an empty archive: no build is in it.
    if (count == 0)
        throw ArchivioAggiornamentoError("update archive is empty");

    // Every path is checked first: one refusal and nothing is written.
    std::vector<Voce> voci;
    voci.reserve(std::size_t(count));
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            throw ArchivioAggiornamentoError("update archive: unreadable entry");
        const QString name = QString::fromUtf8(stat.name);
        const std::optional<QString> path = safeArchivePath(stagingFolder, name);
        if (!path) {
            qWarning().noquote() << "[aggiornamenti] voce dell'archivio rifiutata:" << name;
            return false;
        }
        total += stat.size;
        if (stat.size > kMaxTotalBytes || total > kMaxTotalBytes)
            throw ArchivioAggiornamentoError("update archive: unpacked size too large");
        const bool cartella = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        voci.push_back({*path, cartella, zip_uint64_t(i), stat.size});
    }

    for (const Voce& voce : voci) {
        if (voce.cartella)
            creaCartella(voce.path);
        else
            scriviVoce(archive.get(), voce);
    }
    return true;
}

QString digestDelFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchivioAggiornamentoError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    velplat::Sha256 hash;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kReadPiece);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            throw ArchivioAggiornamentoError("cannot read " + path.toStdString() + ": "
                                             + file.errorString().toStdString());
        hash.update(piece);
    }
    return QString::fromLatin1(hash.finish().toHex());
}

} // namespace

bool isAllowedUpdateUrl(const std::optional<QString>& address, const QString& downloadHost)
{
    if (!address || downloadHost.isEmpty())
        return false;
    const QUrl url(*address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https"))
        return false;
    // Credentials or another port in the address would mean another service on the host.
    if (!url.userInfo().isEmpty() || (url.port() != -1 && url.port() != 443))
        return false;
    return url.host().toLower() == downloadHost.toLower();
}

std::optional<QString> parseSha256(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    const QString text = value->trimmed().toLower();
    if (!digest.match(text).hasMatch())
        return std::nullopt;
    return text;
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(velplat::sha256(bytes).toHex());
}

QCoro::Task<QString> sha256OfFile(QString path)
{
    QString digest = co_await velplat::runOnWorker(&digestDelFile, path);
    co_return digest;
}

QCoro::Task<bool> fileMatchesSha256(QString path, std::optional<QString> expected)
{
    const std::optional<QString> wanted = parseSha256(expected);
    if (!wanted)
        co_return false;
    const QString actual = co_await sha256OfFile(path);
    co_return actual == *wanted;
}

QByteArray testoFirmatoRilascio(const QString& platform, const QString& releaseKey, const QString& sha256)
{
    return QStringLiteral("vl_studio-update\n%1\n%2\n%3").arg(platform, releaseKey, sha256).toUtf8();
}

bool firmaRilascioValida(const QByteArray& publicKey, const QString& platform, const QString& releaseKey,
                         const QString& sha256, const QByteArray& signature)
{
    const std::optional<QString> digest = parseSha256(sha256);
    if (!digest || publicKey.size() != velplat::kEd25519PublicKeyLength
        || signature.size() != velplat::kEd25519SignatureLength)
        return false;
    return velplat::ed25519Verify(publicKey, testoFirmatoRilascio(platform, releaseKey, *digest), signature);
}

std::optional<QString> safeArchivePath(const QString& stagingFolder, const QString& entryName)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || drive.match(name).hasMatch())
        return std::nullopt;
    const QStringList parts = name.split(QLatin1Char('/'));
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        // A colon inside a part names an alternate data stream or a device on Windows.
        if (part.contains(QLatin1Char(':')) || part.contains(QChar(0)))
            return std::nullopt;
        if (!part.isEmpty() && part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        return std::nullopt;
    QString root = stagingFolder;
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    try {
        // The shared guard also refuses a link inside the staging folder that leads out.
        return velplat::safeJoin(root, kept.join(QLatin1Char('/')));
    } catch (const velplat::UnsafePathError&) {
        return std::nullopt;
    }
}

QCoro::Task<bool> extractUpdateArchive(QByteArray archive, QString stagingFolder)
{
    const bool done = co_await velplat::runOnWorker(&estrai, archive, stagingFolder);
    co_return done;
}

} // namespace vl
