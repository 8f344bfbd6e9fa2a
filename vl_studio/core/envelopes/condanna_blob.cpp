#include "vl_studio/core/envelopes/condanna_blob.h"

#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/media_pointer.h"

#include <QDebug>

namespace vl {

bool CondannaBlob::valuta(const QString& blobRef, std::exception_ptr guasto)
{
    const QString ref = blobRef.trimmed();
    if (ref.isEmpty() || !guasto)
        return false;
    try {
        std::rethrow_exception(guasto);
    } catch (const MediaClientException& media) {
        if (media.kind() != MediaFailureKind::expired && media.kind() != MediaFailureKind::integrity)
            return false;
        m_condannati.insert(ref);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

QCoro::Task<bool> alSicuro(std::shared_ptr<CondannaBlob> condanna, std::shared_ptr<MediaCache> cache, QString ref)
{
    if (condanna->condannato(ref))
        co_return true;
    co_return co_await cache->contains(ref);
}

QCoro::Task<> ripesca(std::shared_ptr<CondannaBlob> condanna, std::shared_ptr<MediaCache> cache,
                      ScaricaMedia scarica, QList<RigaDaBusta> righe)
{
    for (const RigaDaBusta& riga : std::as_const(righe)) {
        const auto media = riga.media();
        if (!media)
            continue;
        std::optional<MediaPointer> puntatore;
        try {
            puntatore = MediaPointer::fromJson(nlohmann::ordered_json(*media));
        } catch (const std::exception&) {
            puntatore.reset();
        }
        if (!puntatore || condanna->condannato(puntatore->blobRef))
            continue;
        const bool presente = co_await cache->contains(puntatore->blobRef);
        if (presente || !scarica)
            continue;
        std::exception_ptr guasto;
        try {
            co_await scarica(*puntatore);
        } catch (...) {
            guasto = std::current_exception();
        }
        if (guasto && condanna->valuta(puntatore->blobRef, guasto))
            qInfo() << "[media] blob non più scaricabile, non trattiene la conferma";
    }
}

} // namespace

std::function<QCoro::Task<bool>(QString)> blobAlSicuro(std::shared_ptr<CondannaBlob> condanna,
                                                        std::shared_ptr<MediaCache> cache)
{
    return [condanna, cache](QString ref) { return alSicuro(condanna, cache, std::move(ref)); };
}

std::function<QCoro::Task<>(QList<RigaDaBusta>)> ripescaMedia(std::shared_ptr<CondannaBlob> condanna,
                                                               std::shared_ptr<MediaCache> cache,
                                                               ScaricaMedia scarica)
{
    return [condanna, cache, scarica](QList<RigaDaBusta> righe) {
        return ripesca(condanna, cache, scarica, std::move(righe));
    };
}

} // namespace vl
