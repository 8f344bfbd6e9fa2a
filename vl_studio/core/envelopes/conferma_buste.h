#pragma once
// How far this device may confirm delivery to the relay: never past a media row whose encrypted
// blob is not yet safe in the media cache (or given up on), so that a confirmed envelope never
// loses its picture.

#include "vl_studio/core/envelopes/riga_da_busta.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class SessioneBuste;

// The row's "media" "blob_ref", trimmed; empty when there is none.
QString blobRefDiRiga(const RigaDaBusta& riga);

// The highest sequence number below the first opened media row that fails `superata`; every
// other row (closed, text, passing media) is passed. None when the first row stops the walk.
std::optional<qint64> sequenzaDaConfermare(QList<RigaDaBusta> righe,
                                           const std::function<bool(const RigaDaBusta&)>& superata);

class ConfermaBuste {
public:
    // Given a blob reference: true when its row may be confirmed.
    using BlobAlSicuro = std::function<QCoro::Task<bool>(QString blobRef)>;

    // `sessione` may be null when nothing is confirmed over HTTP.
    ConfermaBuste(std::shared_ptr<SessioneBuste> sessione, QString studioId, BlobAlSicuro alSicuro);

    // Rows in ascending sequence order; none when nothing above `cursore` may be confirmed.
    QCoro::Task<std::optional<qint64>> finoDove(qint64 cursore, QList<RigaDaBusta> righe);
    // The relay's cursor after an HTTP confirmation; none on any failure.
    QCoro::Task<std::optional<qint64>> suRotta(qint64 finoA);

private:
    std::shared_ptr<SessioneBuste> m_sessione;
    QString m_studioId;
    BlobAlSicuro m_alSicuro;
};

} // namespace vl
