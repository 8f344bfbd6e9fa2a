#include "vl_studio/core/updates/aggiornatore.h"

#include "vl_studio/core/updates/scambio_windows.h"
#include "vl_studio/core/updates/update_integrity.h"
#include "vl_studio/core/updates/update_manifest.h"
#include "vl_studio/core/demo/http_con_guardia.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"
#include "platform/files/app_folders.h"
#include "platform/files/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <chrono>
#include <stdexcept>

namespace vl {

namespace {

using namespace std::chrono_literals;

const QString kNomeArchivio = QStringLiteral("VLStudio-update.zip");
const QString kNomeStaging = QStringLiteral("vel_update_stage");
constexpr std::chrono::milliseconds kLimiteDownload = 600s;

QByteArray leggiTutto(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

void rimuoviFile(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "[aggiornamenti] file non rimosso:" << path;
}

void rimuoviCartella(const QString& path)
{
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        qWarning().noquote() << "[aggiornamenti] cartella non rimossa:" << path;
}

// The fraction received, only when the answer named its total.
void riportaProgresso(const velplat::HttpResponse& response, const ServizioAggiornamenti::Progresso& onProgress)
{
    if (!onProgress)
        return;
    const std::optional<QByteArray> length = response.header("Content-Length");
    bool ok = false;
    const qint64 total = length ? length->trimmed().toLongLong(&ok) : 0;
    if (!ok || total <= 0)
        return;
    onProgress(std::min(1.0, double(response.body.size()) / double(total)));
}

} // namespace

std::unique_ptr<Aggiornatore> aggiornatorePerQuestaPiattaforma(const ConfigAggiornamenti& config)
{
#ifdef _WIN32
    const QString cartella = config.cartella;
    return std::make_unique<AggiornatoreConScambio>(
        config, [cartella](const QString& staging) { avviaScambioWindows(cartella, staging); });
#else
    Q_UNUSED(config);
    return std::make_unique<AggiornatoreSoloAvviso>();
#endif
}

QCoro::Task<EsitoAggiornamento> AggiornatoreSoloAvviso::applica(std::shared_ptr<ClientHttp>, AppUpdate,
                                                                std::optional<QByteArray>,
                                                                ServizioAggiornamenti::Progresso)
{
    qInfo().noquote() << "[aggiornamenti] qui aggiorna il gestore dei pacchetti: nessun download";
    co_return EsitoAggiornamento{false, QStringLiteral("update.via_package_manager")};
}

std::optional<QString> preflightFailure(const AppUpdate& update, const std::optional<QByteArray>& firma,
                                        const ConfigAggiornamenti& config)
{
    if (!isAllowedUpdateUrl(update.downloadUrl, config.hostDownload))
        return QStringLiteral("update.failed_url");
    const std::optional<QString> digest = parseSha256(update.sha256);
    if (!digest)
        return QStringLiteral("update.failed_no_sha");
    if (!firma
        || !firmaRilascioValida(config.chiavePubblica, config.piattaforma,
                                chiaveRilascio(update.version, update.buildNumber), *digest, *firma))
        return QStringLiteral("update.failed_signature");
    return std::nullopt;
}

AggiornatoreConScambio::AggiornatoreConScambio(ConfigAggiornamenti config, AvviaScambio avviaScambio)
    : m_config(std::move(config))
    , m_avviaScambio(std::move(avviaScambio))
{
}

QString AggiornatoreConScambio::percorsoArchivio() const
{
    return m_config.cartella + QLatin1Char('/') + kNomeArchivio;
}

QString AggiornatoreConScambio::cartellaStaging() const
{
    return m_config.cartella + QLatin1Char('/') + kNomeStaging;
}

QCoro::Task<EsitoAggiornamento> AggiornatoreConScambio::applica(std::shared_ptr<ClientHttp> client, AppUpdate update,
                                                                std::optional<QByteArray> firma,
                                                                ServizioAggiornamenti::Progresso onProgress)
{
    // Copies: nothing below reads the object after a wait.
    const ConfigAggiornamenti config = m_config;
    const AvviaScambio avviaScambio = m_avviaScambio;
    const QString archivio = percorsoArchivio();
    const QString staging = cartellaStaging();

    if (!update.downloadUrl)
        co_return EsitoAggiornamento{};
    if (const std::optional<QString> failure = preflightFailure(update, firma, config))
        co_return EsitoAggiornamento{false, failure};
    if (config.cartella.isEmpty() || !client)
        co_return EsitoAggiornamento{};
    const QString digest = *parseSha256(update.sha256);

    QByteArray bytes;
    try {
        velplat::AppFolders::ensurePrivateFolder(config.cartella);
        rimuoviFile(archivio);
        velplat::HttpRequest request = client->request("GET", QUrl(*update.downloadUrl));
        request.timeouts.receive = kLimiteDownload;
        const velplat::HttpResponse response = co_await client->send(std::move(request));
        if (response.status != 200)
            throw std::runtime_error("download answered " + std::to_string(response.status));
        riportaProgresso(response, onProgress);
        velplat::WriteOptions privato;
        privato.ownerOnly = true;
        co_await velplat::writeFileAtomicallyAsync(archivio, response.body, privato);
        // The bytes that are checked are the ones unpacked: read once, after the write.
        bytes = co_await velplat::runOnWorker(&leggiTutto, archivio);
        const QString actual = co_await velplat::runOnWorker(&sha256Hex, bytes);
        if (actual != digest) {
            rimuoviFile(archivio);
            co_return EsitoAggiornamento{false, QStringLiteral("update.failed_sha_mismatch")};
        }
    } catch (...) {
        qWarning().noquote() << "UpdateService.downloadAndApply error: "
                                    + velplat::exceptionText(std::current_exception());
        co_return EsitoAggiornamento{};
    }

    try {
        rimuoviCartella(staging);
        velplat::AppFolders::ensurePrivateFolder(staging);
        const bool estratto = co_await extractUpdateArchive(bytes, staging);
        if (!estratto) {
            rimuoviCartella(staging);
            rimuoviFile(archivio);
            co_return EsitoAggiornamento{false, QStringLiteral("update.failed_archive")};
        }
        rimuoviFile(archivio);
        if (!avviaScambio)
            throw std::runtime_error("no swap step on this platform");
        avviaScambio(staging);
    } catch (...) {
        qWarning().noquote() << "UpdateService._applyWindowsUpdate error: "
                                    + velplat::exceptionText(std::current_exception());
        rimuoviCartella(staging);
        rimuoviFile(archivio);
        co_return EsitoAggiornamento{};
    }
    co_return EsitoAggiornamento{true, std::nullopt};
}

} // namespace vl
