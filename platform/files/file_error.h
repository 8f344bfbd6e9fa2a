#pragma once
// The failures of the file layer.

#include <QString>

#include <stdexcept>

namespace velplat {

// A file operation failed; what() names the operation, the path and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const QString& operation, const QString& path, const QString& reason);

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

    // A FileError whose reason is strerror(errnum).
    static FileError fromErrno(const QString& operation, const QString& path, int errnum);

private:
    QString m_path;
    QString m_reason;
};

// A path built from data was refused by safeJoin (it would leave its root, or is malformed).
class UnsafePathError : public std::runtime_error {
public:
    UnsafePathError(const QString& relative, const QString& reason);

    QString relative() const { return m_relative; }

private:
    QString m_relative;
};

} // namespace velplat
