#pragma once
// A refusal of the supplies marketplace's back end: its code and the fields it concerns. Every
// shop client throws it for an answer that is not a success; transport failures (no network,
// time-outs, the demo's guard) pass as the HTTP client's own HttpFailure.

#include <QString>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace vl::store {

class RifiutoNegozio : public std::runtime_error {
public:
    RifiutoNegozio(QString codice, QStringList campi = {});

    const QString& codice() const { return m_codice; }
    // Empty when the back end names none.
    const QStringList& campi() const { return m_campi; }
    // "RifiutoNegozio(codice, [campo, campo])"; what() gives the same in UTF-8.
    QString testo() const;

private:
    QString m_codice;
    QStringList m_campi;
};

// The code a failure is shown under: a refusal's own code, "rete" for anything else.
QString codiceRifiutoNegozio(const std::exception_ptr& failure);

} // namespace vl::store
