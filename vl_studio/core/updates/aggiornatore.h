#pragma once
// How an offered release is put in place on this platform.
//
// - Linux: the package manager updates the program, so the application only tells that a
//   release exists (AggiornatoreSoloAvviso): nothing is downloaded or installed.
// - Windows: AggiornatoreConScambio checks address, digest and signature before downloading,
//   downloads into the private folder, checks the file's digest, unpacks it into a staging
//   folder under the path guard, and hands the staging folder to the swap step, which runs
//   after this process has ended. Only the swap step is Windows code.

#include "vl_studio/core/updates/config_aggiornamenti.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class ClientHttp;

struct EsitoAggiornamento {
    // The new build is staged and the swap started: the caller must end the process.
    bool avviato = false;
    // The text key of the failure the user is told, when there is one.
    std::optional<QString> errore;
};

class Aggiornatore {
public:
    virtual ~Aggiornatore() = default;
    // `firma` is the signature the manifest gave for this release. Never throws.
    virtual QCoro::Task<EsitoAggiornamento> applica(std::shared_ptr<ClientHttp> client, AppUpdate update,
                                                    std::optional<QByteArray> firma,
                                                    ServizioAggiornamenti::Progresso onProgress) = 0;
};

// The updater of this platform with the given configuration.
std::unique_ptr<Aggiornatore> aggiornatorePerQuestaPiattaforma(const ConfigAggiornamenti& config);

class AggiornatoreSoloAvviso final : public Aggiornatore {
public:
    // Nothing is downloaded: the answer asks the user to update with the package manager.
    QCoro::Task<EsitoAggiornamento> applica(std::shared_ptr<ClientHttp> client, AppUpdate update,
                                            std::optional<QByteArray> firma,
                                            ServizioAggiornamenti::Progresso onProgress) override;
};

// "update.failed_url" when the download address is not allowed, else "update.failed_no_sha"
// without a digest, else "update.failed_signature" when the signature is missing or is not the
// release key's over this release; nothing when the release may be downloaded.
std::optional<QString> preflightFailure(const AppUpdate& update, const std::optional<QByteArray>& firma,
                                        const ConfigAggiornamenti& config);

class AggiornatoreConScambio final : public Aggiornatore {
public:
    // Starts the swap of the staged tree over the program folder, to run once this process
    // has ended; throws when it cannot.
    using AvviaScambio = std::function<void(const QString& stagingFolder)>;

    AggiornatoreConScambio(ConfigAggiornamenti config, AvviaScambio avviaScambio);

    QCoro::Task<EsitoAggiornamento> applica(std::shared_ptr<ClientHttp> client, AppUpdate update,
                                            std::optional<QByteArray> firma,
                                            ServizioAggiornamenti::Progresso onProgress) override;

    // Where the archive and the staging folder go.
    QString percorsoArchivio() const;
    QString cartellaStaging() const;

private:
    ConfigAggiornamenti m_config;
    AvviaScambio m_avviaScambio;
};

} // namespace vl
