#pragma once
// The backup vault's duties after a sign-in or a return to the foreground, as the program's
// root runs them (RipristinoPoiBackup): bring the recovery key in line, propose once to put
// back what a reinstalled device lacks, then ask the daily backup whether a run is due. The
// daily run is the backup controller's "back up now", so it shares the one-run-per-process
// permit with a backup the user starts and never runs beside it.
//
// Lives as long as the interface; UI thread only.

#include "vl_studio/core/vault/azioni_backup.h"
#include "vl_studio/core/vault/backup_al_giorno.h"
#include "vl_studio/core/vault/ripristino_all_avvio_vault.h"

#include "vl_studio/core/vault/ripristino_poi_backup.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace vl {

class ControlloreBackup;

struct DipendenzeVaultAllAvvio {
    // Whether the vault may act now: a signed-in studio, outside the guided demo.
    std::function<bool()> attivo;
    // The backup actions of the studio signed in now.
    std::function<std::shared_ptr<AzioniBackup>()> azioni;
    // Reports this device to the back end and answers who makes the studio's backups; empty
    // means every device does.
    std::function<QCoro::Task<RispostaPrincipale>()> presenza;
    // Whether the start-up proposes a restore by itself. Off: the check only records itself
    // as done, and a restore is asked for by hand.
    bool propostaAutomatica = true;
    // The restore question above `contesto`: true to restore, false to decline, nothing when
    // it closed without an answer.
    RipristinoAllAvvioVault::Domanda domanda;
    // Empty means a real wait.
    RipristinoAllAvvioVault::Pausa pausa;
    // A daily or user backup reached a cloud destination.
    std::function<void()> arrivoNelCloud;
    // Empty means the system clock.
    std::function<QDateTime()> adesso;
};

class VaultAllAvvio {
public:
    explicit VaultAllAvvio(DipendenzeVaultAllAvvio dipendenze);
    ~VaultAllAvvio();
    VaultAllAvvio(const VaultAllAvvio&) = delete;
    VaultAllAvvio& operator=(const VaultAllAvvio&) = delete;

    // Fills the root's restore object (none while the vault may not act) and the daily check.
    void collega(DipendenzeRipristino& ripristino);
    // The restore object for this run of the duties, or null while the vault may not act.
    std::shared_ptr<RipristinoAllAvvio> ripristino();
    // Starts the daily check unless the vault may not act; returns at once.
    void backupDelGiorno();

    ControlloreBackup& controllore();
    BackupAlGiorno& alGiorno();

    struct Interno;

private:
    std::shared_ptr<Interno> m_d;
};

// The restore question's text: "settings.ripristino_avvio_testo" with "{elenco}" replaced by
// the list of what would come back (photos, drawings, the local store, the studio's data),
// each looked up with `testo`.
QString testoDomandaRipristino(const PropostaRipristino& proposta, const std::function<QString(QString)>& testo);

} // namespace vl
