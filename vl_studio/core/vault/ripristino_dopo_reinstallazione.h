#pragma once
// After a reinstall (or on request): find the newest snapshot chain this installation's
// recovery codes open, count what the installation lacks (media, design projects, the local
// store, the studio's server data) and put back only what is missing. Nothing that exists is
// ever overwritten; every file is written under a ".ripristino" name and then moved in place.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_deposito.h"
#include "vl_studio/core/vault/ripristino_studio_server.h"
#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class MediaCache;

struct PropostaRipristino {
    // Full snapshot first.
    QList<VlsbakApertura> catena;
    std::optional<QString> chiaveMadreDaInstallare;
    QStringList chiaviEreditateDaAggiungere;
    int mediaMancanti = 0;
    int progettiMancanti = 0;
    bool depositoMancante = false;
    bool studioOfferto = false;
    bool aMano = false;
};

struct EsitoRipristinoAggiuntivo {
    int mediaScritti = 0;
    int progettiScritti = 0;
    bool depositoRimesso = false;
    // Absent when the studio was not sent.
    std::optional<EsitoRimessaStudio> studio;
};

class RipristinoDopoReinstallazione {
public:
    // `cartellaProgetti` is the design library's root, or nothing; `server` may be null (the
    // studio is then never offered for sending).
    RipristinoDopoReinstallazione(BackupDeposito deposito, std::shared_ptr<MediaCache> cache,
                                  std::shared_ptr<const IoMediaFileSystem> fileSystem,
                                  std::optional<QString> cartellaProgetti,
                                  std::shared_ptr<const RipristinoStudioServer> server);

    // Nothing when no chain opens or nothing is missing. A wrong code, a foreign studio, a
    // broken chain or an unavailable destination only skips that chain.
    QCoro::Task<std::optional<PropostaRipristino>> valuta(bool aMano, QString codice, QStringList codiciDiPrima,
                                                          QByteArray idDispositivo, QByteArray idStudio) const;
    // Read and write failures of media, projects and the store pass on; files written before
    // stay. Settings and studio failures never end the run.
    QCoro::Task<EsitoRipristinoAggiuntivo> esegui(PropostaRipristino proposta) const;

private:
    QCoro::Task<std::optional<QList<VlsbakApertura>>> apriCatena(QString destinazione, SnapshotRemoto snapshot,
                                                                 QString codice, QByteArray idStudio) const;
    QCoro::Task<std::optional<PropostaRipristino>> conta(QList<VlsbakApertura> catena, bool aMano) const;
    QCoro::Task<QString> percorsoDeposito() const;

    BackupDeposito m_deposito;
    std::shared_ptr<MediaCache> m_cache;
    std::shared_ptr<const IoMediaFileSystem> m_fs;
    std::optional<QString> m_cartellaProgetti;
    std::shared_ptr<const RipristinoStudioServer> m_server;
};

} // namespace vl
