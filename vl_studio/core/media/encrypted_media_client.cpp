#include "vl_studio/core/media/encrypted_media_client.h"

#include "platform/crypto/secure_random.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include <QDebug>

#include <chrono>
#include <deque>
#include <typeinfo>

namespace vl {

namespace {

bool tipoMediaNoto(const QString& tipo)
{
    return tipo == u"image" || tipo == u"voice" || tipo == u"video" || tipo == u"file";
}

QString nomeFileCaricamento()
{
    const auto adesso = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return QStringLiteral("vel_up_") + QString::number(adesso.count()) + QStringLiteral(".ct");
}

QString testoErrore(std::exception_ptr errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const MediaClientException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(typeid(e).name());
    } catch (...) {
    }
    return QStringLiteral("errore sconosciuto");
}

} // namespace

std::unique_ptr<MediaByteSource> BytesMediaSource::openRead() const
{
    return makeMemoryByteSource({bytes});
}

nlohmann::ordered_json MediaMessage::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["v"] = version;
    json["kind"] = kind.toStdString();
    json["client_msg_id"] = clientMessageId.toStdString();
    json["sent_at"] = sentAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    json["media"] = pointer.toJson();
    return json;
}

StreamingSha256::StreamingSha256()
    : m_hash(QCryptographicHash::Sha256)
{
}

void StreamingSha256::add(const QByteArray& bytes)
{
    m_hash.addData(bytes);
}

QByteArray StreamingSha256::close()
{
    const QByteArray digest = m_hash.result();
    if (digest.size() != 32)
        throw MediaClientException(MediaFailureKind::integrity, QStringLiteral("SHA256_NOT_PRODUCED"),
                                   QStringLiteral("impronta non calcolata"));
    return digest;
}

namespace {

// Writes the oldest chunk in flight once it is sealed, flushed as each chunk lands.
QCoro::Task<> scriviPrimo(std::deque<QCoro::Task<QByteArray>>& inVolo, IoMediaSink& sink, StreamingSha256& sha)
{
    QCoro::Task<QByteArray> primo = std::move(inVolo.front());
    inVolo.pop_front();
    const QByteArray sigillato = co_await primo;
    sink.add(sigillato);
    sha.add(sigillato);
    co_await sink.flush();
}

} // namespace

EncryptedMediaClient::EncryptedMediaClient(std::shared_ptr<HttpMediaTransport> transport,
                                           std::shared_ptr<MediaCache> cache,
                                           std::shared_ptr<IoMediaFileSystem> fileSystem)
    : m_transport(std::move(transport))
    , m_cache(std::move(cache))
    , m_fs(std::move(fileSystem))
{
}

QCoro::Task<EncryptedMediaClient::Sigillato> EncryptedMediaClient::sigillaInFile(const BytesMediaSource& source,
                                                                                 QString percorso)
{
    Sigillato fatto;
    fatto.writer = std::make_shared<VelblobWriter>(VelblobWriter::create(source.length(), std::nullopt, true));
    VelblobWriter& writer = *fatto.writer;
    std::unique_ptr<IoMediaSink> sink = m_fs->openWrite(percorso);
    StreamingSha256 sha;
    std::exception_ptr errore;
    try {
        sink->add(writer.headerBytes());
        sha.add(writer.headerBytes());
        std::unique_ptr<MediaByteSource> pezzi = fixedSizeChunks(source.openRead());
        qint64 indice = 0;
        // Chunks seal on workers while the next ones are read; they land in order.
        std::deque<QCoro::Task<QByteArray>> inVolo;
        while (true) {
            std::optional<QByteArray> pezzo = co_await pezzi->next();
            if (!pezzo)
                break;
            const qint64 atteso = writer.chunkPlainLength(indice);
            if (pezzo->size() > atteso)
                throw VelblobException(QStringLiteral("MALFORMED"), QStringLiteral("chunk di %1 byte oltre i %2 dichiarati")
                                                                        .arg(pezzo->size())
                                                                        .arg(atteso));
            QByteArray piano = std::move(*pezzo);
            piano.append(QByteArray(atteso - piano.size(), '\0'));
            inVolo.push_back(writer.chunk(std::move(piano)));
            ++indice;
            if (qsizetype(inVolo.size()) >= kVelblobChunksInFlight)
                co_await scriviPrimo(inVolo, *sink, sha);
        }
        // Padding beyond the content travels as sealed zeros.
        for (; indice < writer.chunkCount(); ++indice) {
            inVolo.push_back(writer.chunk(QByteArray(writer.chunkPlainLength(indice), '\0')));
            if (qsizetype(inVolo.size()) >= kVelblobChunksInFlight)
                co_await scriviPrimo(inVolo, *sink, sha);
        }
        while (!inVolo.empty())
            co_await scriviPrimo(inVolo, *sink, sha);
        const QByteArray trailer = writer.finish();
        sink->add(trailer);
        sha.add(trailer);
        co_await sink->close();
        fatto.sha256 = sha.close();
    } catch (...) {
        errore = std::current_exception();
    }
    if (!errore)
        co_return fatto;
    try {
        co_await sink->close();
    } catch (...) {
    }
    sink.reset();
    co_await m_fs->remove(percorso);
    try {
        std::rethrow_exception(errore);
    } catch (const VelblobException& e) {
        throw MediaClientException::daVelblob(e);
    }
}

QCoro::Task<MediaMessage> EncryptedMediaClient::sendMedia(QString mediaType, QString mime, BytesMediaSource source,
                                                          std::optional<QByteArray> thumb)
{
    if (!tipoMediaNoto(mediaType))
        throw MediaClientException(MediaFailureKind::rejected, QStringLiteral("MEDIA_TYPE_UNKNOWN"),
                                   QStringLiteral("media_type \"%1\" non riconosciuto").arg(mediaType));
    if (thumb && thumb->size() > kMediaThumbnailMaxBytes)
        throw MediaClientException(MediaFailureKind::rejected, QStringLiteral("MEDIA_THUMB_TOO_BIG"),
                                   QStringLiteral("miniatura di %1 byte, tetto 8192").arg(thumb->size()));
    co_await m_cache->ensureReady();
    const QString cartella = co_await m_fs->temporaryDirectory();
    co_await m_fs->createDirectory(cartella);
    const QString temporaneo = IoMediaFileSystem::join(cartella, nomeFileCaricamento());

    const Sigillato sigillato = co_await sigillaInFile(source, temporaneo);
    const VelblobWriter& writer = *sigillato.writer;
    const qint64 storedSize = writer.paddedLength() + kVelblobTagLength * writer.chunkCount() + 112;

    std::exception_ptr errore;
    MediaMessage messaggio;
    try {
        const MediaUploadGrant permesso = co_await m_transport->initUpload(mediaType, sigillato.sha256, storedSize);
        co_await m_transport->putObject(temporaneo, storedSize, permesso.uploadHeaders, permesso.uploadUrl);
        co_await m_transport->commitUpload(permesso.blobRef, sigillato.sha256, storedSize);
        try {
            std::unique_ptr<MediaByteSource> piano = source.openRead();
            co_await m_cache->put(permesso.blobRef, std::move(piano), source.length());
        } catch (const MediaClientException&) {
            // The blob is on the relay; a local copy is only a convenience.
        }

        MediaPointer& puntatore = messaggio.pointer;
        puntatore.blobRef = permesso.blobRef;
        puntatore.cek = writer.cek();
        puntatore.sha256Ct = sigillato.sha256;
        puntatore.sizeCt = storedSize;
        puntatore.plaintextLen = source.length();
        puntatore.mediaType = mediaType;
        puntatore.mime = mime;
        puntatore.thumb = thumb;
        puntatore.caption = QString();
        puntatore.origin = QStringLiteral("studio");
        messaggio.clientMessageId = newClientMessageId();
        messaggio.sentAt = QDateTime::currentDateTimeUtc();
    } catch (...) {
        errore = std::current_exception();
    }
    co_await m_fs->remove(temporaneo);
    if (errore)
        std::rethrow_exception(errore);
    co_return messaggio;
}

QCoro::Task<> EncryptedMediaClient::scaricaNellaCache(const MediaPointer& pointer, const Progress& onProgress)
{
    co_await m_cache->ensureReady();
    const QString parziale = co_await m_cache->temporaryPathFor(pointer.blobRef);
    qint64 have = 0;
    if (co_await m_fs->exists(parziale))
        have = co_await m_fs->length(parziale);
    if (have >= pointer.sizeCt) {
        co_await m_fs->remove(parziale);
        have = 0;
    }

    bool cancellaParziale = false;
    std::exception_ptr errore;
    try {
        const QString url = co_await m_transport->downloadUrl(pointer.blobRef);
        MediaObjectResponse risposta = co_await m_transport->getObject(url, have);
        const bool riprende = risposta.status == 206 && have > 0;
        if (!riprende) {
            // A server that ignores the range sends the whole blob again.
            co_await m_fs->remove(parziale);
            have = 0;
        }
        StreamingSha256 sha;
        if (riprende) {
            std::unique_ptr<MediaByteSource> gia = m_fs->openRead(parziale, 0, have);
            while (true) {
                std::optional<QByteArray> pezzo = co_await gia->next();
                if (!pezzo)
                    break;
                sha.add(*pezzo);
            }
        }
        std::unique_ptr<IoMediaSink> sink = m_fs->openWrite(parziale, riprende);
        std::exception_ptr erroreCorpo;
        try {
            while (true) {
                std::optional<QByteArray> pezzo = co_await risposta.body->next();
                if (!pezzo)
                    break;
                sink->add(*pezzo);
                co_await sink->flush();
                sha.add(*pezzo);
                have += pezzo->size();
                if (onProgress)
                    onProgress(have, pointer.sizeCt);
            }
        } catch (...) {
            erroreCorpo = std::current_exception();
        }
        try {
            co_await sink->close();
        } catch (...) {
            if (!erroreCorpo)
                erroreCorpo = std::current_exception();
        }
        if (erroreCorpo)
            std::rethrow_exception(erroreCorpo);

        if (have != pointer.sizeCt)
            throw MediaClientException(MediaFailureKind::network, QStringLiteral("MEDIA_INCOMPLETE"),
                                       QStringLiteral("ricevuti %1 byte su %2").arg(have).arg(pointer.sizeCt));
        const QByteArray impronta = sha.close();
        if (!velplat::constantTimeEquals(impronta, pointer.sha256Ct)) {
            cancellaParziale = true;
            throw MediaClientException(MediaFailureKind::integrity, QStringLiteral("SHA256_CT_MISMATCH"),
                                       QStringLiteral("il cifrato scaricato non è quello annunciato dal messaggio"));
        }
        // A blob whose digest matches but whose stream fails to open is not worth keeping.
        cancellaParziale = true;
        std::unique_ptr<MediaByteSource> testa = m_fs->openRead(parziale, 0, kVelblobHeaderLength);
        const VelblobHeaderInfo header = co_await velblobHeaderOf(std::move(testa), pointer.cek);
        if (header.plaintextLength != pointer.plaintextLen)
            throw MediaClientException(MediaFailureKind::integrity, QStringLiteral("PLAINTEXT_LEN_MISMATCH"),
                                       QStringLiteral("header dichiara %1, il puntatore %2")
                                           .arg(header.plaintextLength)
                                           .arg(pointer.plaintextLen));
        std::exception_ptr erroreCache;
        try {
            std::unique_ptr<MediaByteSource> piano = velblobPlaintextStream(m_fs->openRead(parziale), pointer.cek);
            co_await m_cache->put(pointer.blobRef, std::move(piano), header.plaintextLength);
        } catch (...) {
            erroreCache = std::current_exception();
        }
        if (erroreCache) {
            co_await m_cache->remove(pointer.blobRef);
            std::rethrow_exception(erroreCache);
        }
    } catch (const MediaClientException&) {
        errore = std::current_exception();
    } catch (const VelblobException&) {
        cancellaParziale = true;
        errore = std::current_exception();
    } catch (...) {
        // A connection lost in the middle of the body: the partial file stays for the next attempt.
        errore = std::current_exception();
    }
    if (errore) {
        if (cancellaParziale)
            co_await m_fs->remove(parziale);
        try {
            std::rethrow_exception(errore);
        } catch (const VelblobException& e) {
            throw MediaClientException::daVelblob(e);
        }
    }
    co_await m_fs->remove(parziale);
}

QCoro::Task<> EncryptedMediaClient::fetchMedia(MediaPointer pointer, Progress onProgress)
{
    if (co_await m_cache->contains(pointer.blobRef))
        co_return;
    co_await scaricaNellaCache(pointer, onProgress);
    std::exception_ptr errore;
    try {
        co_await m_transport->ackBlob(pointer.blobRef);
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore)
        qWarning().noquote() << QStringLiteral("[media] ack dello scarico non riuscito: ") + testoErrore(errore);
}

QCoro::Task<MediaDownloadStatus> EncryptedMediaClient::fetchWithMachine(std::shared_ptr<MediaDownloadMachine> machine,
                                                                        MediaPointer pointer)
{
    machine->startAttempt();
    const Progress progresso = [machine](qint64 ricevuti, qint64 totale) { machine->progress(ricevuti, totale); };
    std::optional<MediaFailureKind> fallimento;
    try {
        co_await fetchMedia(std::move(pointer), progresso);
    } catch (const MediaClientException& e) {
        fallimento = e.kind();
    } catch (...) {
        fallimento = MediaFailureKind::network;
    }
    if (fallimento)
        co_return machine->failed(*fallimento);
    co_return machine->succeeded();
}

} // namespace vl
