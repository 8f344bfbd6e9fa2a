#pragma once
// An asynchronous turn on the UI event loop: one holder at a time, the others wait without
// blocking. Used where a first use must create something exactly once.

#include <QObject>

#include <qcoro/qcorotask.h>

namespace vl {

class TurnoAsincrono final : public QObject {
    Q_OBJECT
public:
    // Completes once this caller holds the turn.
    QCoro::Task<> prendi();
    void lascia();
    bool occupato() const { return m_occupato; }

Q_SIGNALS:
    void liberato();

private:
    bool m_occupato = false;
};

// Holds a taken turn and gives it back when the scope ends, also by an exception.
class TurnoPreso {
public:
    explicit TurnoPreso(TurnoAsincrono& turno)
        : m_turno(turno)
    {
    }
    ~TurnoPreso() { m_turno.lascia(); }
    TurnoPreso(const TurnoPreso&) = delete;
    TurnoPreso& operator=(const TurnoPreso&) = delete;

private:
    TurnoAsincrono& m_turno;
};

} // namespace vl
