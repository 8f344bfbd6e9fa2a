#pragma once
// Blobs that can never be fetched (expired, or failing their integrity check). Once condemned a
// blob stops holding the delivery confirmation back. In memory only; one instance is shared by
// the media-safety and media-refetch steps of an envelope intake.

#include "vl_studio/core/envelopes/riga_da_busta.h"

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>

namespace vl {

class MediaCache;
struct MediaPointer;

class CondannaBlob {
public:
    // True when `guasto` condemns the (trimmed) reference: a MediaClientException of kind
    // expired or integrity.
    bool valuta(const QString& blobRef, std::exception_ptr guasto);
    // Membership of the reference exactly as given.
    bool condannato(const QString& blobRef) const { return m_condannati.contains(blobRef); }

private:
    QSet<QString> m_condannati;
};

// Fetches one blob into the media cache; throws MediaClientException when it cannot.
using ScaricaMedia = std::function<QCoro::Task<>(MediaPointer puntatore)>;

// The media-safety step: true for a condemned blob or one the cache already holds.
std::function<QCoro::Task<bool>(QString)> blobAlSicuro(std::shared_ptr<CondannaBlob> condanna,
                                                        std::shared_ptr<MediaCache> cache);
// The media-refetch step: fetches, one after the other, the missing blobs of opened media rows;
// a failure may condemn its blob and is otherwise ignored.
std::function<QCoro::Task<>(QList<RigaDaBusta>)> ripescaMedia(std::shared_ptr<CondannaBlob> condanna,
                                                               std::shared_ptr<MediaCache> cache,
                                                               ScaricaMedia scarica);

} // namespace vl
