#pragma once
// The texts of the lock wrapper, looked up by the application in its text table.

#include <QString>

namespace velimp {

struct TestiImpronta {
    // Shown by the system prompt when the feature is turned on.
    QString motivo;
    QString propostaTitolo;
    QString propostaTesto;
    QString propostaSi;
    QString propostaNo;
};

} // namespace velimp
