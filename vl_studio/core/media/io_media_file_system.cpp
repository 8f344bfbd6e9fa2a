#include "vl_studio/core/media/io_media_file_system.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/file_error.h"
#include "vl_studio/core/media/velblob_formato.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace vl {

namespace {

QString reason(const QFile& file)
{
    return file.errorString();
}

QByteArray readPiece(const std::shared_ptr<QFile>& file, qint64 count)
{
    QByteArray piece = file->read(count);
    if (piece.isEmpty() && count > 0 && file->error() != QFileDevice::NoError)
        throw velplat::FileError(QStringLiteral("read"), file->fileName(), reason(*file));
    return piece;
}

void writeAll(const std::shared_ptr<QFile>& file, const QByteArray& bytes)
{
    if (file->write(bytes) != bytes.size() || !file->flush())
        throw velplat::FileError(QStringLiteral("write"), file->fileName(), reason(*file));
}

class FileByteSource final : public MediaByteSource {
public:
    FileByteSource(QString path, qint64 start, std::optional<qint64> end)
        : m_path(std::move(path))
        , m_start(start)
        , m_end(end)
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_cancelled)
            co_return std::nullopt;
        if (!m_file) {
            auto file = std::make_shared<QFile>(m_path);
            if (!file->open(QIODevice::ReadOnly))
                throw velplat::FileError(QStringLiteral("open"), m_path, reason(*file));
            if (m_start > 0 && !file->seek(m_start))
                throw velplat::FileError(QStringLiteral("seek"), m_path, reason(*file));
            m_position = m_start;
            m_file = std::move(file);
        }
        qint64 count = kVelblobChunkSize;
        if (m_end)
            count = std::min(count, *m_end - m_position);
        if (count <= 0)
            co_return std::nullopt;
        QByteArray piece = co_await velplat::runOnWorker(&readPiece, m_file, count);
        if (piece.isEmpty())
            co_return std::nullopt;
        m_position += piece.size();
        co_return std::optional<QByteArray>(std::move(piece));
    }

    void cancel() override
    {
        m_cancelled = true;
        m_file.reset();
    }

private:
    QString m_path;
    qint64 m_start;
    std::optional<qint64> m_end;
    qint64 m_position = 0;
    std::shared_ptr<QFile> m_file;
    bool m_cancelled = false;
};

QStringList listIn(const QString& folder, bool deep)
{
    QStringList files;
    if (!QFileInfo(folder).isDir())
        return files;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    if (deep)
        std::sort(files.begin(), files.end());
    return files;
}

} // namespace

IoMediaSink::IoMediaSink(std::shared_ptr<QFile> file)
    : m_file(std::move(file))
{
}

IoMediaSink::~IoMediaSink() = default;

void IoMediaSink::add(QByteArray bytes)
{
    m_pending += bytes;
}

QCoro::Task<> IoMediaSink::flush()
{
    if (m_pending.isEmpty())
        co_return;
    QByteArray bytes = std::move(m_pending);
    m_pending = QByteArray();
    co_await velplat::runOnWorker(&writeAll, m_file, bytes);
}

QCoro::Task<> IoMediaSink::close()
{
    co_await flush();
    m_file->close();
}

IoMediaFileSystem::IoMediaFileSystem(velplat::AppFolders folders)
    : m_folders(std::move(folders))
{
}

QCoro::Task<bool> IoMediaFileSystem::exists(QString path) const
{
    co_return QFileInfo(path).isFile();
}

QCoro::Task<> IoMediaFileSystem::remove(QString path) const
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw velplat::FileError(QStringLiteral("delete"), path, reason(file));
    co_return;
}

QString IoMediaFileSystem::join(const QString& folder, const QString& name)
{
    if (folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QDir::separator() + name;
}

QCoro::Task<QStringList> IoMediaFileSystem::listFiles(QString folder) const
{
    QStringList files = co_await velplat::runOnWorker(&listIn, folder, false);
    co_return files;
}

QCoro::Task<QStringList> IoMediaFileSystem::listFilesDeep(QString folder) const
{
    QStringList files = co_await velplat::runOnWorker(&listIn, folder, true);
    co_return files;
}

QCoro::Task<> IoMediaFileSystem::rename(QString from, QString to) const
{
    // Replaces an existing target in one step, as the system's rename does.
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error)
        throw velplat::FileError(QStringLiteral("rename"), from, QString::fromStdString(error.message()));
    co_return;
}

std::unique_ptr<MediaByteSource> IoMediaFileSystem::openRead(const QString& path, qint64 start,
                                                             std::optional<qint64> end) const
{
    return std::make_unique<FileByteSource>(path, start, end);
}

std::unique_ptr<IoMediaSink> IoMediaFileSystem::openWrite(const QString& path, bool append) const
{
    auto file = std::make_shared<QFile>(path);
    const QIODevice::OpenMode mode = append ? (QIODevice::WriteOnly | QIODevice::Append)
                                            : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file->open(mode))
        throw velplat::FileError(QStringLiteral("open"), path, reason(*file));
    return std::make_unique<IoMediaSink>(std::move(file));
}

QCoro::Task<QString> IoMediaFileSystem::temporaryDirectory() const
{
    co_return m_folders.tempDir();
}

QCoro::Task<QString> IoMediaFileSystem::supportDirectory() const
{
    co_return m_folders.supportDir();
}

QCoro::Task<> IoMediaFileSystem::createDirectory(QString path) const
{
    if (!QDir().mkpath(path))
        throw velplat::FileError(QStringLiteral("mkdir"), path, QStringLiteral("cannot create the folder"));
    co_return;
}

QCoro::Task<qint64> IoMediaFileSystem::length(QString path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw velplat::FileError(QStringLiteral("length"), path, QStringLiteral("no such file"));
    co_return info.size();
}

QCoro::Task<> IoMediaFileSystem::touch(QString path) const
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    co_return;
}

std::unique_ptr<IoMediaFileSystem> createMediaFileSystem()
{
    return std::make_unique<IoMediaFileSystem>();
}

} // namespace vl
