#pragma once
// The failures of the small file services; folder and write failures are velplat::FileError.

#include <QString>

#include <stdexcept>

namespace vl {

// The system could not open a file with its default application.
class SystemOpenError : public std::runtime_error {
public:
    explicit SystemOpenError(const QString& path);

    QString path() const { return m_path; }

private:
    QString m_path;
};

// The operation exists only in another build of the application (the web one).
class UnsupportedOperationError : public std::runtime_error {
public:
    explicit UnsupportedOperationError(const QString& message);
};

} // namespace vl
