#include "vl_studio/features/conversations/studio_chat/studio_chat_immagine.h"

#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/core/demo/media_della_prova.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/media/encrypted_media_client.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/media/media_pointer.h"
#include "platform/async/run_on_worker.h"
#include "platform/state/provider_container.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

QImage decodificaFotoChatStudio(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixelFotoChatStudio)
        return {};
    return reader.read();
}

QCoro::Task<QImage> immagineDiRigaChatStudio(velplat::ProviderContainer& container, Json row)
{
    const Json& media = rigaMappa(row, "media");
    if (media.is_object()) {
        const std::shared_ptr<EncryptedMediaClient> client = container.read(encryptedMediaClientProvider);
        const std::shared_ptr<MediaCache> cache = container.read(mediaCacheProvider);
        QImage immagine;
        try {
            const MediaPointer puntatore = MediaPointer::fromJson(media);
            co_await client->fetchMedia(puntatore);
            const QByteArray bytes = co_await cache->readBytes(puntatore.blobRef);
            immagine = co_await velplat::runOnWorker(&decodificaFotoChatStudio, bytes);
        } catch (const std::exception& errore) {
            qInfo().noquote() << "[chat_studio] foto non disponibile:" << QString::fromUtf8(errore.what());
        }
        co_return immagine;
    }
    const QString indirizzo = rigaTesto(row, "media_url");
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await byteDellaProva(indirizzo);
    } catch (const std::exception& errore) {
        qInfo().noquote() << "[chat_studio] foto della prova mancante:" << QString::fromUtf8(errore.what());
    }
    if (!bytes)
        co_return QImage();
    const QImage immagine = co_await velplat::runOnWorker(&decodificaFotoChatStudio, *bytes);
    co_return immagine;
}

} // namespace vl::conversations
