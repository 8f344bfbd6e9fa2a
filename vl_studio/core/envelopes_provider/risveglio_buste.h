#pragma once
// Tells the envelope intake that the application came back to the foreground, so that it
// catches up over HTTP and greets the relay again. The intake's provider makes one per intake
// and drops it with the intake.

#include "vl_studio/core/realtime/sondaggio_di_riserva.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace vl {

class IngestioneBuste;

class RisveglioBuste final : public QObject {
public:
    // `ciclo` null: nothing to listen to (no application object).
    RisveglioBuste(std::weak_ptr<IngestioneBuste> ingestione, CicloDiVita* ciclo);

private:
    void suCambio(StatoApp stato);

    std::weak_ptr<IngestioneBuste> m_ingestione;
    QPointer<CicloDiVita> m_ciclo;
};

} // namespace vl
