#pragma once
// The failures of the studio key service: closed for a known reason, or refused by the relay
// (also when it could not be reached: "rete_non_disponibile", status 0).

#include <QString>

#include <stdexcept>

namespace vl {

enum class MotivoChiaviChiuse {
    rareveDconosciuto,
    rosterSenzaChiaviPubbliche,
    chiaviNonPronte,
    codaNonPronta,
    rosterNonPronto,
    dispositivoNonAttivo,
    scrignoAssente,
};

QString nomeDi(MotivoChiaviChiuse motivo);

class ChiaviChiuseException : public std::runtime_error {
public:
    explicit ChiaviChiuseException(MotivoChiaviChiuse motivo, QString messaggio = {});
    MotivoChiaviChiuse motivo() const { return m_motivo; }
    const QString& messaggio() const { return m_messaggio; }
    // "ChiaviChiuseException(<reason>[: <message>])".
    QString toString() const;

private:
    MotivoChiaviChiuse m_motivo;
    QString m_messaggio;
};

class ChiaviRifiutoException : public std::runtime_error {
public:
    ChiaviRifiutoException(QString codice, int status);
    const QString& codice() const { return m_codice; }
    int status() const { return m_status; }
    // "ChiaviRifiutoException(<code>, stato: <status>)".
    QString toString() const;

private:
    QString m_codice;
    int m_status;
};

} // namespace vl
