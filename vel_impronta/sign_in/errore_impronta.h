#pragma once
// The failure of a quick-login operation: one error code, either made here ("key_id_missing",
// "sfida_missing", "http_" + status) or taken from the back end's "error" field.

#include <QString>

#include <stdexcept>
#include <string>

namespace velimp {

class ErroreImpronta : public std::runtime_error {
public:
    explicit ErroreImpronta(QString codice)
        : std::runtime_error(("ErroreImpronta(" + codice + QLatin1Char(')')).toStdString())
        , m_codice(std::move(codice))
    {
    }

    const QString& codice() const { return m_codice; }

private:
    QString m_codice;
};

} // namespace velimp
