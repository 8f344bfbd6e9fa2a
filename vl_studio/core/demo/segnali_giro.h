#pragma once
// The broadcast channel through which the demo memory tells the guided tour what the visitor
// has just done ("appuntamento_creato", "acconto_registrato", "appuntamento_chiuso",
// "cliente_risponde").
//
//   QObject::connect(&vl::SegnaliGiro::canale(), &vl::SegnaliGiro::segnale, this, &Giro::suSegnale);
//   vl::SegnaliGiro::manda(QStringLiteral("acconto_registrato"));
//
// Listeners connected directly hear the name at once; the tour listens queued, so that it moves
// on only after the write that sent the signal has finished. UI thread only.

#include <QObject>
#include <QString>

namespace vl {

class SegnaliGiro : public QObject {
    Q_OBJECT

public:
    static SegnaliGiro& canale();
    // Never fails; nothing happens when nobody listens.
    static void manda(const QString& nome);

Q_SIGNALS:
    void segnale(const QString& nome);

private:
    SegnaliGiro() = default;
};

} // namespace vl
