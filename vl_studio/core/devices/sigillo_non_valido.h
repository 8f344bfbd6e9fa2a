#pragma once
// The one failure of the seal formats and the key ring: a reason code such as
// "autenticazione_fallita" or "troppo_corto".

#include <QString>

#include <stdexcept>

namespace vl {

class SigilloNonValido : public std::runtime_error {
public:
    explicit SigilloNonValido(const QString& codice);
    const QString& codice() const { return m_codice; }
    // "SigilloNonValido(sigillo_non_valido:<code>)".
    QString toString() const;

private:
    QString m_codice;
};

} // namespace vl
