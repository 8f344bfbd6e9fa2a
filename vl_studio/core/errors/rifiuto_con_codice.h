#pragma once
// The common base of the typed refusals of back-end calls that are not raw HTTP failures
// (the affiliation calls' exception, the advertising connection's refusal): each carries an
// optional HTTP status and an optional back-end error code, which leggiErrore reads.

#include <QString>

#include <optional>
#include <stdexcept>

namespace vl {

class RifiutoConCodice : public std::runtime_error {
public:
    RifiutoConCodice(const QString& message, std::optional<int> statusCode, std::optional<QString> code);

    std::optional<int> statusCode() const { return m_statusCode; }
    const std::optional<QString>& code() const { return m_code; }

private:
    std::optional<int> m_statusCode;
    std::optional<QString> m_code;
};

} // namespace vl
