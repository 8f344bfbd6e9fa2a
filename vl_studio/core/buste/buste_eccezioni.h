#pragma once
// The failures of writing and exchanging envelopes: an envelope that cannot be sealed (closed
// before anything is sent), or a refusal by the relay (also "rete_non_disponibile", status 0,
// when it could not be reached).

#include <QString>

#include <stdexcept>

namespace vl {

enum class MotivoBustaChiusa { chiaveEpocaMancante, cifratoTroppoGrande, contenutoVuoto };

// "MotivoBustaChiusa.<name>".
QString nomeDi(MotivoBustaChiusa motivo);

class BustaChiusaException : public std::runtime_error {
public:
    explicit BustaChiusaException(MotivoBustaChiusa motivo, QString dettaglio = {});
    MotivoBustaChiusa motivo() const { return m_motivo; }
    const QString& dettaglio() const { return m_dettaglio; }
    // "BustaChiusaException(<name>[: <detail>])".
    QString toString() const;

private:
    MotivoBustaChiusa m_motivo;
    QString m_dettaglio;
};

class BustaRifiutoException : public std::runtime_error {
public:
    BustaRifiutoException(QString codice, int status);
    const QString& codice() const { return m_codice; }
    int status() const { return m_status; }
    // "BustaRifiutoException(<code>, stato: <status>)".
    QString toString() const;

private:
    QString m_codice;
    int m_status;
};

} // namespace vl
