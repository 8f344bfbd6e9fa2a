#pragma once
// Two layers over the server export before it becomes a snapshot's index: texts the device
// still archives go back into the exported messages, and the photos the messages cite are
// fetched into the media cache so the snapshot's media include them. Neither ever spoils an
// export that arrived: on any failure the export stays as received.

#include "vl_studio/core/media/media_pointer.h"
#include "vl_studio/core/vault/esportazione_dal_server.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class ArchivioTestiNelDeposito;

// The local text archive, or null when the local store is not open.
using ArchivioPerEsportazione = std::function<QCoro::Task<std::shared_ptr<ArchivioTestiNelDeposito>>()>;
// Fetches one media blob into the media cache.
using ScaricaCitata = std::function<QCoro::Task<>(MediaPointer puntatore)>;

// Hands "messaggi" then "messaggi_studio" to the archive; the body re-encoded when the archive
// filled at least one message, nothing when nothing changed or the body lacks "studio_id" or
// "dati". Failures of the archive reach the caller.
QCoro::Task<std::optional<QByteArray>> conTestoVecchio(QByteArray corpo, ArchivioTestiNelDeposito& archivio);

// The media pointers of the exported messages, in order, one per blob reference; messages whose
// pointer does not read are skipped. A body that is not JSON gives none.
QList<MediaPointer> puntatoriCitati(const QByteArray& corpo);

class EsportazioneConTestoVecchio {
public:
    EsportazioneConTestoVecchio(std::shared_ptr<const EsportazioneDalServer> esportazione,
                                ArchivioPerEsportazione archivio);

    // Failures of the export itself reach the caller.
    QCoro::Task<EsportazioneEsito> esporta() const;

private:
    std::shared_ptr<const EsportazioneDalServer> m_esportazione;
    ArchivioPerEsportazione m_archivio;
};

class EsportazioneConFotoCitate {
public:
    EsportazioneConFotoCitate(std::shared_ptr<const EsportazioneConTestoVecchio> esportazione, ScaricaCitata scarica);

    // The export unchanged, after every cited photo was fetched one after another (a failed
    // fetch is left out).
    QCoro::Task<EsportazioneEsito> esporta() const;

private:
    std::shared_ptr<const EsportazioneConTestoVecchio> m_esportazione;
    ScaricaCitata m_scarica;
};

} // namespace vl
