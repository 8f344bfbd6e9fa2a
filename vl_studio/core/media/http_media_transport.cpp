#include "vl_studio/core/media/http_media_transport.h"

#include "platform/http/http_transport_error.h"
#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_path.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/media/media_client_exception.h"

namespace vl {

namespace {

const QString kRottaBlob = QStringLiteral("/relay/blobs");

// 403 answers that mean this device or member may not do it at all.
bool rifiutoDelDispositivo(const nlohmann::ordered_json& corpo)
{
    if (!corpo.is_object())
        return true;
    const auto it = corpo.find("error");
    if (it == corpo.end() || !it->is_string() || it->get<std::string>().empty())
        return true;
    const std::string errore = it->get<std::string>();
    return errore == "non_membro" || errore == "dispositivo_revocato" || errore == "non_tuo_dispositivo"
        || errore == "dispositivo_di_un_altro";
}

QString testoBlob(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return {};
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

nlohmann::ordered_json corpoJson(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    nlohmann::ordered_json letto = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size(),
                                                                 nullptr, false);
    if (letto.is_discarded())
        return bytes.toStdString();
    return letto;
}

// The same mapping for a call that failed in any other way than an HTTP answer.
MediaClientException senzaRisposta(const QString& codice, const std::exception& errore)
{
    if (const auto* fallita = dynamic_cast<const HttpFailure*>(&errore)) {
        const std::optional<int> status = fallita->status();
        const nlohmann::ordered_json corpo = fallita->response() ? fallita->response()->body : nlohmann::ordered_json();
        const QString messaggio = fallita->message().value_or(QString::fromUtf8(fallita->what()));
        return mediaHttpError(codice, status, corpo, messaggio);
    }
    return mediaHttpError(codice, std::nullopt, nullptr, QString::fromUtf8(errore.what()));
}

// The blob reference comes from a pointer someone else wrote: it goes into the path as one
// encoded segment, so it can neither climb out of the blob's route nor add a query or fragment.
QString percorsoBlob(const QString& blobRef, const QString& azione, const QString& codice)
{
    try {
        return apiPath({blobRef, azione});
    } catch (const ApiPathError&) {
        throw MediaClientException(MediaFailureKind::rejected, codice, QStringLiteral("blob_ref non utilizzabile"));
    }
}

QString base64Di(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

MediaClientException mediaHttpError(const QString& code, std::optional<int> status, const nlohmann::ordered_json& corpo,
                                    const QString& messaggio)
{
    if (!status || *status <= 0)
        return MediaClientException(MediaFailureKind::network, code, messaggio);
    const int s = *status;
    const QString testo = QStringLiteral("stato ") + QString::number(s);
    MediaFailureKind tipo = MediaFailureKind::rejected;
    if (s == 401)
        tipo = MediaFailureKind::denied;
    else if (s == 403)
        tipo = rifiutoDelDispositivo(corpo) ? MediaFailureKind::denied : MediaFailureKind::rejected;
    else if (s == 404 || s == 410)
        tipo = MediaFailureKind::expired;
    else if (s >= 500)
        tipo = MediaFailureKind::network;
    return MediaClientException(tipo, code, testo);
}

HttpMediaTransport::HttpMediaTransport(std::shared_ptr<ApiClient> api, std::shared_ptr<HttpOggettiMedia> oggetti)
    : m_api(std::move(api))
    , m_oggetti(std::move(oggetti))
{
}

QCoro::Task<nlohmann::ordered_json> HttpMediaTransport::relay(QString metodo, QString percorso,
                                                              std::optional<nlohmann::ordered_json> corpo, QString codice)
{
    // The relay lies on the base address itself, not under "/dash".
    const QString indirizzo = m_api->baseUrl() + kRottaBlob + percorso;
    std::exception_ptr errore;
    nlohmann::ordered_json risposta;
    try {
        if (metodo == u"GET")
            risposta = co_await m_api->get(indirizzo);
        else
            risposta = co_await m_api->post(indirizzo, std::move(corpo));
    } catch (const MediaClientException&) {
        throw;
    } catch (const std::exception& e) {
        throw senzaRisposta(codice, e);
    }
    co_return risposta;
}

QCoro::Task<MediaUploadGrant> HttpMediaTransport::initUpload(QString mediaType, QByteArray sha256, qint64 storedSize)
{
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["size_ct"] = storedSize;
    corpo["sha256_ct"] = base64Di(sha256).toStdString();
    corpo["class"] = mediaType.toStdString();
    const nlohmann::ordered_json risposta =
        co_await relay(QStringLiteral("POST"), QStringLiteral("/init"), std::move(corpo), QStringLiteral("MEDIA_INIT_FAILED"));
    MediaUploadGrant permesso;
    permesso.blobRef = testoBlob(risposta, "blob_ref");
    nlohmann::ordered_json caricamento;
    if (risposta.is_object() && risposta.contains("caricamento"))
        caricamento = risposta["caricamento"];
    permesso.uploadUrl = testoBlob(caricamento, "url");
    if (permesso.blobRef.isEmpty() || permesso.uploadUrl.isEmpty())
        throw MediaClientException(MediaFailureKind::rejected, QStringLiteral("MEDIA_INIT_INCOMPLETE"),
                                   QStringLiteral("il relay non ha rilasciato il permesso di caricamento"));
    if (caricamento.is_object() && caricamento.contains("intestazioni") && caricamento["intestazioni"].is_object()) {
        for (const auto& [nome, valore] : caricamento["intestazioni"].items()) {
            const QString testo = valore.is_string() ? QString::fromStdString(valore.get<std::string>())
                                                     : QString::fromStdString(valore.dump());
            permesso.uploadHeaders.append({QString::fromStdString(nome), testo});
        }
    }
    co_return permesso;
}

QCoro::Task<> HttpMediaTransport::putObject(QString percorso, qint64 storedSize, QList<QPair<QString, QString>> headers,
                                            QString url)
{
    velplat::HttpHeaderList intestazioni{{"content-length", QByteArray::number(storedSize)},
                                         {"content-type", "application/octet-stream"}};
    // A grant header of the same name replaces ours.
    for (const auto& [nome, valore] : headers)
        velplat::setHeader(intestazioni, nome.toUtf8(), valore.toUtf8());
    RispostaOggettoCaricato risposta;
    try {
        risposta = co_await m_oggetti->putFile(QUrl(url), percorso, storedSize, intestazioni);
    } catch (const std::exception& e) {
        throw senzaRisposta(QStringLiteral("MEDIA_PUT_FAILED"), e);
    }
    if (risposta.status < 200 || risposta.status > 299)
        throw mediaHttpError(QStringLiteral("MEDIA_PUT_FAILED"), risposta.status, corpoJson(risposta.corpo), QString());
}

QCoro::Task<> HttpMediaTransport::commitUpload(QString blobRef, QByteArray sha256, qint64 storedSize)
{
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["size_ct"] = storedSize;
    corpo["sha256_ct"] = base64Di(sha256).toStdString();
    const QString percorso = percorsoBlob(blobRef, QStringLiteral("commit"), QStringLiteral("MEDIA_COMMIT_FAILED"));
    co_await relay(QStringLiteral("POST"), percorso, std::move(corpo), QStringLiteral("MEDIA_COMMIT_FAILED"));
}

QCoro::Task<QString> HttpMediaTransport::downloadUrl(QString blobRef)
{
    const QString percorso = percorsoBlob(blobRef, QStringLiteral("url"), QStringLiteral("MEDIA_URL_FAILED"));
    const nlohmann::ordered_json risposta =
        co_await relay(QStringLiteral("GET"), percorso, std::nullopt, QStringLiteral("MEDIA_URL_FAILED"));
    nlohmann::ordered_json lettura;
    if (risposta.is_object() && risposta.contains("lettura"))
        lettura = risposta["lettura"];
    const QString url = testoBlob(lettura, "url");
    if (url.isEmpty())
        throw MediaClientException(MediaFailureKind::expired, QStringLiteral("MEDIA_URL_MISSING"),
                                   QStringLiteral("il relay non ha una URL per questo blob"));
    co_return url;
}

QCoro::Task<MediaObjectResponse> HttpMediaTransport::getObject(QString url, qint64 offset)
{
    velplat::HttpHeaderList intestazioni;
    if (offset > 0)
        intestazioni.append({"range", "bytes=" + QByteArray::number(offset) + "-"});
    RispostaOggettoStream risposta;
    try {
        risposta = co_await m_oggetti->get(QUrl(url), intestazioni);
    } catch (const std::exception& e) {
        throw senzaRisposta(QStringLiteral("MEDIA_GET_FAILED"), e);
    }
    const int status = risposta.status;
    if (status >= 500) {
        risposta.corpo->cancel();
        throw mediaHttpError(QStringLiteral("MEDIA_GET_FAILED"), status, nullptr, QString());
    }
    if (status == 403)
        throw MediaClientException(MediaFailureKind::denied, QStringLiteral("MEDIA_FORBIDDEN"),
                                   QStringLiteral("accesso negato dall archivio"));
    if (status == 404 || status == 410)
        throw MediaClientException(MediaFailureKind::expired, QStringLiteral("MEDIA_GONE"),
                                   QStringLiteral("il blob non è più sull archivio"));
    if (!risposta.corpo || (status != 200 && status != 206))
        throw MediaClientException(MediaFailureKind::network, QStringLiteral("MEDIA_GET_UNEXPECTED"),
                                   QStringLiteral("stato ") + QString::number(status));
    MediaObjectResponse fatto;
    fatto.status = status;
    fatto.body = std::move(risposta.corpo);
    co_return fatto;
}

QCoro::Task<> HttpMediaTransport::ackBlob(QString blobRef)
{
    const QString percorso = percorsoBlob(blobRef, QStringLiteral("ack"), QStringLiteral("MEDIA_ACK_FAILED"));
    co_await relay(QStringLiteral("POST"), percorso, std::nullopt, QStringLiteral("MEDIA_ACK_FAILED"));
}

} // namespace vl
