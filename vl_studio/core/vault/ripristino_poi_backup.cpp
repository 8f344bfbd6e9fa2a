#include "vl_studio/core/vault/ripristino_poi_backup.h"


#include "platform/async/delay.h"

namespace vl {

namespace {

// The dialog waits for the frame being built to end, so it opens above a settled window.
QCoro::Task<> dopoIlFrame()
{
    co_await velplat::delay(std::chrono::milliseconds(0));
}

} // namespace

RipristinoPoiBackup::RipristinoPoiBackup(DipendenzeRipristino dipendenze)
    : m_dip(std::move(dipendenze))
{
}

QCoro::Task<> RipristinoPoiBackup::esegui()
{
    if (*m_inCorso)
        co_return;
    const std::shared_ptr<bool> mark = m_inCorso;
    *mark = true;
    try {
        co_await passi();
    } catch (...) {
        *mark = false;
        throw;
    }
    *mark = false;
}

QCoro::Task<> RipristinoPoiBackup::passi()
{
    const std::shared_ptr<RipristinoAllAvvio> ripristino = m_dip.ripristino ? m_dip.ripristino() : nullptr;
    if (ripristino) {
        if (!co_await ripristino->allinea())
            co_return;
        if (co_await ripristino->daProporre()) {
            co_await dopoIlFrame();
            QWidget* contesto = m_dip.contesto ? m_dip.contesto() : nullptr;
            if (!contesto)
                co_return;
            const RipristinoAllAvvio::Risposta risposta = co_await ripristino->chiediRipristino(contesto);
            if (risposta == RipristinoAllAvvio::Risposta::nonRiuscito)
                co_return;
            ripristino->segnaControllato();
        }
    }
    if (m_dip.backupDelGiorno)
        m_dip.backupDelGiorno();
}

} // namespace vl
