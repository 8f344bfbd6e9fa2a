#pragma once
// The two failures of the device roster: closed for a known reason, or refused by the back end
// (also when it could not be reached: "rete_non_disponibile", status 0).

#include "vl_studio/core/errors/chiuso_con_motivo.h"

namespace vl {

enum class MotivoRosterChiuso { scrignoAssente, rareveDconosciuto, registroNonPronto };

QString nomeDi(MotivoRosterChiuso motivo);

// "RosterChiusoException(<reason>[: <message>])".
using RosterChiusoException = ChiusoConMotivo<MotivoRosterChiuso, "RosterChiusoException">;

// Unlike the other relay refusals it also carries the back end's "motivo".
class RosterRifiutoException : public std::runtime_error {
public:
    RosterRifiutoException(QString codice, int status, QString motivo = {});
    const QString& codice() const { return m_codice; }
    int status() const { return m_status; }
    const QString& motivo() const { return m_motivo; }
    // "RosterRifiutoException(<code>, stato: <status>, motivo: <reason>)".
    QString toString() const;

private:
    QString m_codice;
    int m_status;
    QString m_motivo;
};

} // namespace vl
