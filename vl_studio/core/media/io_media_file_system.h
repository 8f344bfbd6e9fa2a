#pragma once
// The small file-system facade of the media layer (media cache, media client, local store and
// backups). File data moves on worker threads; failures are velplat::FileError unless said.

#include "platform/files/app_folders.h"
#include "vl_studio/core/media/media_byte_source.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QFile;

namespace vl {

// One open file being written. Bytes are queued by add() and written by flush() or close().
class IoMediaSink {
public:
    explicit IoMediaSink(std::shared_ptr<QFile> file);
    ~IoMediaSink();
    void add(QByteArray bytes);
    QCoro::Task<> flush();
    QCoro::Task<> close();

private:
    std::shared_ptr<QFile> m_file;
    QByteArray m_pending;
};

class IoMediaFileSystem {
public:
    explicit IoMediaFileSystem(velplat::AppFolders folders = velplat::AppFolders());

    QCoro::Task<bool> exists(QString path) const;
    // No error when the file does not exist.
    QCoro::Task<> remove(QString path) const;
    // The folder, the platform's separator and the name (no separator added when the folder
    // already ends with one).
    static QString join(const QString& folder, const QString& name);
    // Plain files directly in the folder (no links followed); empty when it does not exist.
    QCoro::Task<QStringList> listFiles(QString folder) const;
    // Plain files in the folder and all subfolders, sorted; empty when it does not exist.
    QCoro::Task<QStringList> listFilesDeep(QString folder) const;
    QCoro::Task<> rename(QString from, QString to) const;
    // The bytes from `start` up to (not including) `end`, in pieces of at most 1 MiB.
    std::unique_ptr<MediaByteSource> openRead(const QString& path, qint64 start = 0,
                                              std::optional<qint64> end = std::nullopt) const;
    // Truncates unless `append`.
    std::unique_ptr<IoMediaSink> openWrite(const QString& path, bool append = false) const;
    QCoro::Task<QString> temporaryDirectory() const;
    QCoro::Task<QString> supportDirectory() const;
    QCoro::Task<> createDirectory(QString path) const;
    QCoro::Task<qint64> length(QString path) const;
    // Sets the modification time to now; failures are ignored.
    QCoro::Task<> touch(QString path) const;

private:
    velplat::AppFolders m_folders;
};

std::unique_ptr<IoMediaFileSystem> createMediaFileSystem();

} // namespace vl
