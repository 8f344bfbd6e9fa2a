#pragma once
// The failure of the SQLite layer: SQLite's result code and its own message.

#include <QString>

#include <stdexcept>

namespace velplat {

class SqliteError : public std::runtime_error {
public:
    // `operation` says what was being done ("open", "prepare", "step", ...).
    SqliteError(QString operation, int code, int extendedCode, QString message);

    const QString& operation() const { return m_operation; }
    // The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int code() const { return m_code; }
    int extendedCode() const { return m_extendedCode; }
    // SQLite's message for the failure.
    const QString& message() const { return m_message; }

private:
    QString m_operation;
    int m_code;
    int m_extendedCode;
    QString m_message;
};

} // namespace velplat
