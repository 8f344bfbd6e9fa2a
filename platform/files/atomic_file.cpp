#include "platform/files/atomic_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <exception>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velplat {

namespace {

#ifndef _WIN32

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes the descriptor and removes the temporary file unless the write got through.
class TemporaryFile {
public:
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }

    int m_fd = -1;
    QByteArray m_path;
};

void writeAll(int fd, const QByteArray& bytes, const QString& path)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(QStringLiteral("write"), path, errno);
        }
        data += written;
        left -= written;
    }
}

// Makes path.bak a second name of the current file, so the rename that follows never leaves
// a moment without either.
void keepBackupOf(const QByteArray& target, const QString& path)
{
    const QString backup = backupPathFor(path);
    const QByteArray nativeBackup = native(backup);
    if (::unlink(nativeBackup.constData()) != 0 && errno != ENOENT)
        throw FileError::fromErrno(QStringLiteral("remove the old backup"), backup, errno);
    if (::link(target.constData(), nativeBackup.constData()) == 0)
        return;
    // File systems without hard links: a copy does as well.
    if (!QFile::copy(path, backup))
        throw FileError(QStringLiteral("keep a backup of"), path, QStringLiteral("could not copy to %1").arg(backup));
}

void syncFolder(const QString& folder)
{
    // Makes the rename itself durable; a folder that cannot be opened only loses that.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#endif

} // namespace

QString backupPathFor(const QString& path)
{
    return path + QStringLiteral(".bak");
}

#ifndef _WIN32

void writeFileAtomically(const QString& path, const QByteArray& bytes, WriteOptions options)
{
    if (path.isEmpty())
        throw FileError(QStringLiteral("write"), path, QStringLiteral("empty path"));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray target = native(path);

    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError::fromErrno(QStringLiteral("write"), path, EISDIR);

    TemporaryFile temporary;
    for (int attempt = 0; temporary.m_fd < 0; ++attempt) {
        const QString name = QStringLiteral("%1/.%2.tmp-%3")
                                 .arg(folder, info.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QByteArray nativeName = native(name);
        // A replaced file keeps its mode (set below); a new one gets the usual 0666 less umask.
        const mode_t mode = (options.ownerOnly || exists) ? 0600 : 0666;
        temporary.m_fd = ::open(nativeName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (temporary.m_fd >= 0) {
            temporary.m_path = nativeName;
        } else if (errno != EEXIST || attempt > 8) {
            throw FileError::fromErrno(QStringLiteral("create a temporary file for"), path, errno);
        }
    }

    writeAll(temporary.m_fd, bytes, path);
    if (exists && !options.ownerOnly && ::fchmod(temporary.m_fd, existing.st_mode & 07777) != 0)
        throw FileError::fromErrno(QStringLiteral("set the mode of"), path, errno);
    if (::fsync(temporary.m_fd) != 0)
        throw FileError::fromErrno(QStringLiteral("sync"), path, errno);
    const int fd = temporary.m_fd;
    temporary.m_fd = -1;
    if (::close(fd) != 0)
        throw FileError::fromErrno(QStringLiteral("close"), path, errno);

    if (options.keepBackup && exists)
        keepBackupOf(target, path);
    if (::rename(temporary.m_path.constData(), target.constData()) != 0)
        throw FileError::fromErrno(QStringLiteral("replace"), path, errno);
    temporary.m_path.clear();
    syncFolder(folder);
}

std::optional<QByteArray> readFileIfExists(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw FileError::fromErrno(QStringLiteral("open"), path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw FileError::fromErrno(QStringLiteral("read"), path, EISDIR);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(QStringLiteral("open"), path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("read"), path, file.errorString());
    return bytes;
}

#else

void writeFileAtomically(const QString& path, const QByteArray& bytes, WriteOptions options)
{
    if (path.isEmpty())
        throw FileError(QStringLiteral("write"), path, QStringLiteral("empty path"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("create a temporary file for"), path, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw FileError(QStringLiteral("write"), path, file.errorString());
    if (options.keepBackup && QFile::exists(path)) {
        const QString backup = backupPathFor(path);
        QFile::remove(backup);
        if (!QFile::copy(path, backup))
            throw FileError(QStringLiteral("keep a backup of"), path, QStringLiteral("could not copy to %1").arg(backup));
    }
    if (!file.commit())
        throw FileError(QStringLiteral("replace"), path, file.errorString());
    if (options.ownerOnly)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<QByteArray> readFileIfExists(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("open"), path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("read"), path, file.errorString());
    return bytes;
}

#endif

namespace {

QCoro::Task<> awaitWrite(QFuture<std::exception_ptr> pending)
{
    const std::exception_ptr error = co_await pending;
    if (error)
        std::rethrow_exception(error);
}

} // namespace

// Not a coroutine itself: GCC 12 destroys a capturing lambda written inside a co_await
// expression twice (use after free), so the future is made here and awaited in awaitWrite.
QCoro::Task<> writeFileAtomicallyAsync(QString path, QByteArray bytes, WriteOptions options)
{
    // QtConcurrent only carries QException subclasses across threads: hand the error back.
    return awaitWrite(QtConcurrent::run([path, bytes, options]() -> std::exception_ptr {
        try {
            writeFileAtomically(path, bytes, options);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }));
}

std::optional<QByteArray> readFileWithBackup(const QString& path)
{
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    try {
        bytes = readFileIfExists(path);
    } catch (const FileError&) {
        failure = std::current_exception();
    }
    if (bytes && !bytes->isEmpty())
        return bytes;

    std::optional<QByteArray> backup;
    try {
        backup = readFileIfExists(backupPathFor(path));
    } catch (const FileError& error) {
        qWarning().noquote() << "[files] backup unreadable:" << error.what();
    }
    if (backup && !backup->isEmpty()) {
        qWarning().noquote() << "[files] using the backup of" << path << (bytes ? "(file empty)" : failure ? "(file unreadable)" : "(file missing)");
        return backup;
    }
    if (failure)
        std::rethrow_exception(failure);
    return bytes;
}

} // namespace velplat
