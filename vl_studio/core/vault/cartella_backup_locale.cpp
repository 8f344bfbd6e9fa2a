#include "vl_studio/core/vault/cartella_backup_locale.h"

#include "platform/async/exception_text.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/vault/backup_target_cartella_sistema.h"

namespace vl {

namespace {

const QString kPrefissoApp = QStringLiteral("app:");
const QString kMessaggioRadice = QStringLiteral("questa piattaforma non ha un'area privata dove tenere i backup");

QCoro::Task<std::optional<QString>> percorsoDi(std::shared_ptr<const CartellaBackupLocale> locale)
{
    QString percorso = co_await locale->percorso();
    co_return std::optional<QString>(std::move(percorso));
}

QCoro::Task<std::optional<QString>> sempre(QString cartella)
{
    co_return std::optional<QString>(cartella);
}

} // namespace

CartellaBackup cartellaDi(std::shared_ptr<const CartellaBackupLocale> locale)
{
    return [locale]() { return percorsoDi(locale); };
}

CartellaBackupLocale::CartellaBackupLocale(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup scelta)
    : m_fs(std::move(fs))
    , m_scelta(std::move(scelta))
{
}

QCoro::Task<QString> CartellaBackupLocale::radice() const
{
    try {
        QString cartella = co_await m_fs->supportDirectory();
        co_return cartella;
    } catch (const MediaClientException& e) {
        const BackupTargetMotivo motivo =
            e.kind() == MediaFailureKind::unsupported ? BackupTargetMotivo::piattaforma : BackupTargetMotivo::errore;
        throw BackupTargetException({motivo, e.code()}, kMessaggioRadice);
    } catch (...) {
        throw BackupTargetException({BackupTargetMotivo::errore, velplat::exceptionText(std::current_exception())},
                                    QStringLiteral("l'area privata dell'app non si è potuta risolvere"));
    }
}

QCoro::Task<std::optional<QString>> CartellaBackupLocale::segnapostoScritto() const
{
    const std::optional<QString> scelta = co_await m_scelta();
    if (!scelta || scelta->trimmed().isEmpty())
        co_return std::nullopt;
    co_return std::optional<QString>(scelta->trimmed());
}

QCoro::Task<bool> CartellaBackupLocale::automatica() const
{
    const std::optional<QString> scelta = co_await segnapostoScritto();
    co_return !scelta.has_value();
}

QCoro::Task<QString> CartellaBackupLocale::risolvi(QString scelta) const
{
    if (!scelta.startsWith(kPrefissoApp))
        co_return scelta;
    QString percorso = co_await radice();
    const QStringList parti = scelta.mid(kPrefissoApp.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : parti)
        percorso = IoMediaFileSystem::join(percorso, parte);
    co_return percorso;
}

QCoro::Task<QString> CartellaBackupLocale::percorso() const
{
    const std::optional<QString> scelta = co_await segnapostoScritto();
    if (scelta) {
        QString risolto = co_await risolvi(*scelta);
        co_return risolto;
    }
    const QString base = co_await radice();
    co_return IoMediaFileSystem::join(base, QStringLiteral("backup"));
}

BackupTargetLocale::BackupTargetLocale(std::shared_ptr<const IoMediaFileSystem> fs,
                                       std::shared_ptr<const CartellaBackupLocale> locale)
    : m_fs(std::move(fs))
    , m_locale(std::move(locale))
    , m_riserva(std::make_shared<BackupTargetFile>(m_fs, cartellaDi(m_locale)))
{
}

QCoro::Task<std::shared_ptr<BackupTarget>> BackupTargetLocale::scelta()
{
    QString cartella;
    try {
        cartella = co_await m_locale->percorso();
    } catch (...) {
        co_return m_riserva;
    }
    if (eCartellaDiSistema(cartella))
        co_return std::make_shared<BackupTargetCartellaSistema>(cartella.mid(4));
    CartellaBackup fissa = [cartella]() { return sempre(cartella); };
    co_return std::make_shared<BackupTargetFile>(m_fs, std::move(fissa));
}

QCoro::Task<BackupTargetStato> BackupTargetLocale::disponibilita()
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    BackupTargetStato stato = co_await destinazione->disponibilita();
    co_return stato;
}

QCoro::Task<QuotaBackup> BackupTargetLocale::quota()
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    QuotaBackup made = co_await destinazione->quota();
    co_return made;
}

QCoro::Task<QList<SnapshotRemoto>> BackupTargetLocale::elenca()
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    QList<SnapshotRemoto> elenco = co_await destinazione->elenca();
    co_return elenco;
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> BackupTargetLocale::prendi(QString nome)
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    std::shared_ptr<VlsbakFonte> fonte = co_await destinazione->prendi(nome);
    co_return fonte;
}

QCoro::Task<SnapshotRemoto> BackupTargetLocale::posa(qint64 lunghezza, QString etichetta, qint64 serie,
                                                     ApriSnapshot apri)
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    SnapshotRemoto made = co_await destinazione->posa(lunghezza, etichetta, serie, std::move(apri));
    co_return made;
}

QCoro::Task<> BackupTargetLocale::cancella(QString nome)
{
    std::shared_ptr<BackupTarget> destinazione = co_await scelta();
    co_await destinazione->cancella(nome);
}

} // namespace vl
