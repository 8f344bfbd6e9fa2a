#include "platform/files/file_error.h"

#include <cstring>

namespace velplat {

FileError::FileError(const QString& operation, const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("%1 \"%2\": %3").arg(operation, path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

FileError FileError::fromErrno(const QString& operation, const QString& path, int errnum)
{
    return FileError(operation, path, QString::fromLocal8Bit(std::strerror(errnum)));
}

UnsafePathError::UnsafePathError(const QString& relative, const QString& reason)
    : std::runtime_error(QStringLiteral("unsafe path \"%1\": %2")
                             .arg(QString(relative).replace(QChar(0), QStringLiteral("\\0")), reason)
                             .toStdString())
    , m_relative(relative)
{
}

} // namespace velplat
