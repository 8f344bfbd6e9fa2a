#pragma once
// One load that several callers await together: they all get its result or its failure.

#include <QObject>

#include <qcoro/qcorotask.h>

#include <exception>

namespace vl {

class CaricoCondiviso final : public QObject {
    Q_OBJECT
public:
    // Completes when the load has ended (at once if it already has).
    QCoro::Task<> attendi();
    void concludi(std::exception_ptr errore);
    bool finito() const { return m_finito; }
    std::exception_ptr errore() const { return m_errore; }

Q_SIGNALS:
    void concluso();

private:
    bool m_finito = false;
    std::exception_ptr m_errore;
};

} // namespace vl
