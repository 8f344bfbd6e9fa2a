#pragma once
// The "drive" destination: snapshot files in one folder of the studio's Google Drive, reached
// with the Drive REST v3 interface and bearer tokens minted by the back end. The port finds or
// creates the backup folder once per object, lists the folder (every page), reports the space,
// reads snapshots by byte ranges, deletes them and uploads new ones resumably. The key file on
// Drive uses the same port for the folder, the tokens and the transport.
//
// Hold the port in a shared_ptr and keep it alive while its calls run (BackupTargetDrive does).

#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/caricamento_drive.h"
#include "vl_studio/core/vault/conio_gettone_drive.h"
#include "vl_studio/core/vault/rete_drive_http.h"

#include <functional>
#include <memory>
#include <optional>

namespace vl {

// Used when the token names no folder.
inline const QString kCartellaDrivePredefinita = QStringLiteral("VL Studio \u2014 Backup");
inline const QString kTipoCartellaDrive = QStringLiteral("application/vnd.google-apps.folder");
// A listing stops after this many pages even if Drive offers more (a bound, not a quota).
inline constexpr int kPagineMassimeDrive = 1000;

// One snapshot file of the folder.
struct FileDrive {
    qint64 byte = 0;
    QString id;
    QString nome;
};

// The current access token.
using GettoneAccesso = std::function<QCoro::Task<QString>()>;

class FonteDriveRest final : public VlsbakFonte {
public:
    FonteDriveRest(std::shared_ptr<const ReteDriveHttp> rete, QUrl indirizzo, GettoneAccesso gettone, qint64 lunghezza);

    qint64 lunghezza() const override { return m_lunghezza; }
    // Exactly the asked bytes: a range outside the file is VlsbakException "TRONCATO"; a short
    // answer (errore, "TRONCATO"); a refused one the state of the answer.
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) override;

private:
    std::shared_ptr<const ReteDriveHttp> m_rete;
    QUrl m_indirizzo;
    GettoneAccesso m_gettone;
    qint64 m_lunghezza;
};

class PortaDriveRest {
public:
    PortaDriveRest(std::shared_ptr<ConioGettoneDrive> conio, std::shared_ptr<const ReteDriveHttp> rete,
                   AttesaDrive attesa = attesaVera());

    const std::shared_ptr<const ReteDriveHttp>& rete() const { return m_rete; }
    QCoro::Task<GettoneDrive> gettone();
    // The "Authorization" header for `gettone`.
    static IntestazioniDrive intestazioni(const GettoneDrive& gettone);
    // Sends with a fresh token, `corpo` as JSON unless it is null; a 401 makes the minter
    // forget its token.
    QCoro::Task<RispostaDrive> chiedi(QByteArray metodo, QUrl url, nlohmann::ordered_json corpo);

    // The backup folder's id: the token's, else found by name, else created.
    QCoro::Task<QString> cartella();
    QCoro::Task<BackupTargetStato> disponibilita();
    QCoro::Task<QuotaBackup> quota();
    QCoro::Task<QList<SnapshotRemoto>> elenca();
    QCoro::Task<std::shared_ptr<VlsbakFonte>> scarica(QString nome);
    QCoro::Task<> cancella(QString nome);
    QCoro::Task<SnapshotRemoto> carica(qint64 lunghezza, QString nome, ApriSnapshot apri);

    // The ".vlsbak" files of the folder, every page of the listing.
    QCoro::Task<QList<FileDrive>> fileDellaCartella();

private:
    QCoro::Task<> cancellaId(QString id);
    std::shared_ptr<VlsbakFonte> fonte(const QString& id, qint64 byte) const;

    std::shared_ptr<ConioGettoneDrive> m_conio;
    std::shared_ptr<const ReteDriveHttp> m_rete;
    AttesaDrive m_attesa;
    std::optional<QString> m_cartellaId;
};

class BackupTargetDrive final : public BackupTarget {
public:
    explicit BackupTargetDrive(std::shared_ptr<PortaDriveRest> porta);

    const std::shared_ptr<PortaDriveRest>& porta() const { return m_porta; }

    QString id() const override { return QStringLiteral("drive"); }
    QCoro::Task<BackupTargetStato> disponibilita() override;
    QCoro::Task<QuotaBackup> quota() override;
    QCoro::Task<QList<SnapshotRemoto>> elenca() override;
    QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) override;
    QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) override;
    QCoro::Task<> cancella(QString nome) override;

private:
    std::shared_ptr<PortaDriveRest> m_porta;
};

} // namespace vl
