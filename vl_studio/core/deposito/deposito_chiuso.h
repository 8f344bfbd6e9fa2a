#pragma once
// The one failure of the encrypted local store: a reason and a message.

#include <QString>

#include <stdexcept>

namespace vl {

enum class MotivoDepositoChiuso { scrignoAssente, chiaveMalformata, archivioAssente, versioneDalFuturo, altraChiaveMadre, bustaRotta };

class DepositoChiuso : public std::runtime_error {
public:
    explicit DepositoChiuso(MotivoDepositoChiuso motivo, QString messaggio = QString());

    MotivoDepositoChiuso motivo() const { return m_motivo; }
    const QString& messaggio() const { return m_messaggio; }
    // "DEPOSITO_" and the reason's name in upper case, e.g. "DEPOSITO_BUSTAROTTA".
    QString codice() const;
    // "DepositoChiuso(<code>)" or "DepositoChiuso(<code>: <message>)".
    QString toString() const;

private:
    MotivoDepositoChiuso m_motivo;
    QString m_messaggio;
};

} // namespace vl
