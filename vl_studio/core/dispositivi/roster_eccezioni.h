#pragma once
// The two failures of the device roster: closed for a known reason, or refused by the back end
// (also when it could not be reached: "rete_non_disponibile", status 0).

#include <QString>

#include <stdexcept>

namespace vl {

enum class MotivoRosterChiuso { scrignoAssente, rareveDconosciuto, registroNonPronto };

QString nomeDi(MotivoRosterChiuso motivo);

class RosterChiusoException : public std::runtime_error {
public:
    explicit RosterChiusoException(MotivoRosterChiuso motivo, QString messaggio = {});
    MotivoRosterChiuso motivo() const { return m_motivo; }
    const QString& messaggio() const { return m_messaggio; }
    // "RosterChiusoException(<reason>[: <message>])".
    QString toString() const;

private:
    MotivoRosterChiuso m_motivo;
    QString m_messaggio;
};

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
