#include "vl_studio/core/vault/azioni_backup.h"

#include "vl_studio/core/diagnostics/diagnostics_capture.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vl_studio/core/devices/turno_asincrono.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/vault/allinea_chiave.h"
#include "vl_studio/core/vault/backup_deposito.h"
#include "vl_studio/core/vault/custodia_codice.h"
#include "vl_studio/core/vault/deposito_stato_backup.h"
#include "vl_studio/core/vault/montaggio_backup.h"
#include "vl_studio/core/vault/prova_ripristino.h"
#include "vl_studio/core/vault/ripristino.h"
#include "vl_studio/core/vault/scelta_cloud.h"
#include "vl_studio/core/vault/servizio_backup.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDebug>

#include <stdexcept>
#include <utility>

namespace vl {

namespace {

constexpr qsizetype kByteIdentita = 16;
constexpr qsizetype kByteSemeStudio = 32;

bool esadecimaleMinuscolo(const QString& testo)
{
    for (const QChar c : testo) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

} // namespace

struct AzioniBackup::Interno {
    explicit Interno(DipendenzeAzioniBackup d)
        : dip(std::move(d))
        , codici(*dip.archivio)
        , custodia(codici, dip.casuale)
    {
    }

    DipendenzeAzioniBackup dip;
    DepositoStatoBackup codici;
    CustodiaCodice custodia;
    // Two first uses of an identity never make two different ones.
    TurnoAsincrono turnoIdentita;
    // Held by the running restore trial: never two at once.
    TurnoAsincrono turnoProva;
    std::unique_ptr<MontaggioBackup> montaggio;

    QDateTime adesso() const { return dip.adesso ? dip.adesso() : QDateTime::currentDateTime(); }

    // Made on first need: the settings' wiring on the folder the user chose.
    MontaggioBackup& montaggioBackup()
    {
        if (!montaggio) {
            std::shared_ptr<velplat::SecureStore> archivio = dip.archivio;
            CartellaBackup scelta = [archivio]() -> QCoro::Task<std::optional<QString>> {
                co_return co_await ArchivioStatoBackup(*archivio).cartellaFile();
            };
            montaggio = std::make_unique<MontaggioBackup>(dip.fileSystem, std::move(scelta), dip.conio);
        }
        return *montaggio;
    }

    QList<std::shared_ptr<BackupTarget>> tutte() { return dip.tutte ? dip.tutte() : montaggioBackup().tutte(); }

    QList<std::shared_ptr<PortaChiaveCloud>> postiChiave()
    {
        return dip.postiChiave ? dip.postiChiave() : montaggioBackup().chiavi();
    }

    QCoro::Task<bool> accesa(QString id) const
    {
        if (dip.accesa)
            co_return co_await dip.accesa(std::move(id));
        co_return co_await SceltaCloud::accesa(std::move(id));
    }

    QCoro::Task<std::optional<QString>> radiceProgetti() const
    {
        if (!dip.radiceProgetti)
            co_return std::nullopt;
        co_return co_await dip.radiceProgetti();
    }

    RipristinoDopoReinstallazione restauratore(std::optional<QString> progetti)
    {
        return RipristinoDopoReinstallazione(BackupDeposito(tutte()), dip.cache, dip.fileSystem, std::move(progetti),
                                             dip.rimessaStudio);
    }
};

namespace {

using InternoAzioni = AzioniBackup::Interno;

QCoro::Task<QByteArray> identitaDi(std::shared_ptr<InternoAzioni> d, QString nome)
{
    co_await d->turnoIdentita.prendi();
    const TurnoPreso turno(d->turnoIdentita);
    const QString chiave = QString::fromLatin1(kPrefissoIdentitaVault) + nome;
    const std::optional<QString> salvata = co_await d->dip.archivio->read(chiave);
    if (salvata && salvata->size() == kByteIdentita * 2 && esadecimaleMinuscolo(*salvata))
        co_return QByteArray::fromHex(salvata->toLatin1());
    const QByteArray nuova = d->dip.casuale(kByteIdentita);
    if (nuova.size() != kByteIdentita)
        throw std::runtime_error("the random source gave a short identity");
    co_await d->dip.archivio->write(chiave, QString::fromLatin1(nuova.toHex()));
    co_return nuova;
}

QCoro::Task<QList<std::shared_ptr<BackupTarget>>> attiveDi(std::shared_ptr<InternoAzioni> d)
{
    QList<std::shared_ptr<BackupTarget>> attive;
    for (const std::shared_ptr<BackupTarget>& destinazione : d->tutte()) {
        const bool accesa = co_await d->accesa(destinazione->id());
        if (accesa)
            attive.append(destinazione);
    }
    co_return attive;
}

QCoro::Task<int> pronteTra(QList<std::shared_ptr<BackupTarget>> attive)
{
    int pronte = 0;
    for (const std::shared_ptr<BackupTarget>& destinazione : attive) {
        try {
            const BackupTargetStato stato = co_await destinazione->disponibilita();
            if (stato.motivo == BackupTargetMotivo::disponibile)
                ++pronte;
        } catch (...) {
            // A destination that cannot say counts as not ready; the others still count.
            qInfo().noquote() << "[backup] disponibilità non letta (" + destinazione->id()
                                     + "): " + velplat::exceptionText(std::current_exception());
        }
    }
    co_return pronte;
}

// The restore trial. Runs holding the trial turn its starter took and gives it back at its end;
// never fails: every failure ends as an unsuccessful trial.
QCoro::Task<> provaDi(std::shared_ptr<InternoAzioni> d)
{
    const TurnoPreso turno(d->turnoProva);
    ArchivioStatoBackup archivio(*d->dip.archivio);
    const StatoBackup stato = co_await archivio.leggi();
    EsitoProva esito;
    try {
        const VlsbakCodiceRecupero codice = co_await d->custodia.codice();
        const QByteArray idStudio = co_await identitaDi(d, kIdentitaStudio);
        const QByteArray idDispositivo = co_await identitaDi(d, kIdentitaDispositivo);
        // Named first: GCC 12 mishandles temporaries inside a co_await expression.
        DatiProvaRipristino dati{BackupDeposito(d->tutte()), d->dip.fileSystem, codice.testo(),
                                 SerieNota{false, stato.serieAlta}, idStudio, idDispositivo};
        esito = co_await provaRipristino(std::move(dati));
    } catch (...) {
        const std::exception_ptr guasto = std::current_exception();
        qWarning().noquote() << "[backup] prova di ripristino non avviata: " + velplat::exceptionText(guasto);
        esito = EsitoProva{false, errorTypeName(guasto)};
    }
    qInfo().noquote() << "[backup] prova di ripristino: "
                             + (esito.riuscita ? QStringLiteral("riuscita") : QStringLiteral("fallita, ") + esito.codice);
    try {
        // Read again: a backup that ended during the trial changed the state meanwhile.
        const StatoBackup oraStato = co_await archivio.leggi();
        ModificheStato modifiche;
        modifiche.ultimaProvaMs = d->adesso().toMSecsSinceEpoch();
        modifiche.ultimaProvaRiuscita = esito.riuscita;
        co_await archivio.scrivi(oraStato.copiaCon(modifiche));
    } catch (...) {
        qWarning().noquote() << "[backup] esito della prova non salvato: "
                                        + velplat::exceptionText(std::current_exception());
    }
    TelemetriaRemota::vlStudioTappa(TappaVlStudio::backupProva,
                                    esito.riuscita ? EsitoTappa::riuscita : EsitoTappa::fallita, esito.codice.toLower());
}

QCoro::Task<> provaSeTocca(std::shared_ptr<InternoAzioni> d, EsitoBackup esito)
{
    if (d->turnoProva.occupato() || !esito.posa || !cloudHaRicevuto(*esito.posa))
        co_return;
    // Free, so taken at once: a second run ending meanwhile finds it busy.
    co_await d->turnoProva.prendi();
    ArchivioStatoBackup archivio(*d->dip.archivio);
    const StatoBackup stato = co_await archivio.leggi();
    if (stato.ultimaProvaRiuscita && !provaScaduta(d->adesso(), stato.ultimaProva())) {
        d->turnoProva.lascia();
        co_return;
    }
    // The trial takes over the turn and gives it back when it ends.
    velplat::start(provaDi(d));
}

QCoro::Task<EsitoBackupVista> backupDi(std::shared_ptr<InternoAzioni> d, std::function<void(PassoBackup)> avanzamento)
{
    const QList<std::shared_ptr<BackupTarget>> attive = co_await attiveDi(d);
    const int pronte = co_await pronteTra(attive);
    const VlsbakCodiceRecupero codice = co_await d->custodia.codice();
    const QByteArray idStudio = co_await identitaDi(d, kIdentitaStudio);
    const QByteArray idDispositivo = co_await identitaDi(d, kIdentitaDispositivo);

    auto raccoglitore = std::make_shared<RaccoglitoreSnapshot>();
    raccoglitore->esportazione = d->dip.esportazione;
    raccoglitore->cache = d->dip.cache;
    raccoglitore->fileSystem = d->dip.fileSystem;
    if (d->dip.depositoLocale)
        raccoglitore->depositoLocale = co_await d->dip.depositoLocale();
    if (d->dip.impostazioni)
        raccoglitore->impostazioni = d->dip.impostazioni();
    // A fresh studio seed for each run, and no device list.
    raccoglitore->risalita = VlsbakRisalita{d->dip.casuale(kByteSemeStudio), {}};
    RadiceProgetti radice = [d]() { return d->radiceProgetti(); };
    raccoglitore->progetti = std::make_shared<RaccoltaProgettiDesign>(std::move(radice), d->dip.fileSystem);

    ServizioBackup servizio(std::move(raccoglitore), BackupDeposito(attive), d->codici, *d->dip.archivio, idStudio,
                            idDispositivo, d->dip.casuale);
    const EsitoBackup esito =
        co_await servizio.esegui(d->adesso(), std::move(avanzamento), codice.testo(), CondizioniDispositivo{pronte});
    co_await provaSeTocca(d, esito);
    EsitoBackupVista vista = EsitoBackupVista::da(esito);
    vista.alle = d->adesso();
    co_return vista;
}

QCoro::Task<bool> allineaDi(std::shared_ptr<InternoAzioni> d)
{
    if (!d->dip.custodiaServer)
        throw std::logic_error("key alignment needs the custody client");
    // Every seam holds `d`: the stores the alignment refers to live as long as it runs.
    DipendenzeAllineaChiave dip;
    dip.accesa = [d](QString id) { return d->accesa(std::move(id)); };
    dip.idStudio = [d]() -> QCoro::Task<QString> {
        const QByteArray id = co_await identitaDi(d, kIdentitaStudio);
        co_return QString::fromLatin1(id.toHex());
    };
    dip.scriviIdStudio = [d](QString id) -> QCoro::Task<> {
        co_await d->dip.archivio->write(QString::fromLatin1(kPrefissoIdentitaVault) + kIdentitaStudio, std::move(id));
    };
    if (d->dip.adesso)
        dip.adessoMs = [d] { return d->adesso().toMSecsSinceEpoch(); };
    AllineaChiave chiave(*d->dip.archivio, d->codici, d->custodia, *d->dip.custodiaServer, d->postiChiave(),
                         std::move(dip));
    co_return co_await chiave.allinea();
}

QCoro::Task<std::optional<PropostaRipristino>> valutaDi(std::shared_ptr<InternoAzioni> d, bool aMano)
{
    const VlsbakCodiceRecupero codice = co_await d->custodia.codice();
    const QStringList codiciDiPrima = co_await d->codici.codiciDiPrima();
    const QByteArray idDispositivo = co_await identitaDi(d, kIdentitaDispositivo);
    const QByteArray idStudio = co_await identitaDi(d, kIdentitaStudio);
    const RipristinoDopoReinstallazione restauratore = d->restauratore(co_await d->radiceProgetti());
    co_return co_await restauratore.valuta(aMano, codice.testo(), codiciDiPrima, idDispositivo, idStudio);
}

QCoro::Task<EsitoRipristinoAggiuntivo> ripristinaDi(std::shared_ptr<InternoAzioni> d, PropostaRipristino proposta)
{
    const RipristinoDopoReinstallazione restauratore = d->restauratore(co_await d->radiceProgetti());
    co_return co_await restauratore.esegui(std::move(proposta));
}

} // namespace

AzioniBackup::AzioniBackup(DipendenzeAzioniBackup dipendenze)
{
    if (!dipendenze.archivio)
        throw std::invalid_argument("the backup actions need the vault's secure store");
    m_d = std::make_shared<Interno>(std::move(dipendenze));
}

AzioniBackup::~AzioniBackup() = default;

QCoro::Task<QByteArray> AzioniBackup::identita(QString nome)
{
    return identitaDi(m_d, std::move(nome));
}

QCoro::Task<QList<std::shared_ptr<BackupTarget>>> AzioniBackup::destinazioniAttive()
{
    return attiveDi(m_d);
}

QCoro::Task<int> AzioniBackup::destinazioniPronte()
{
    const std::shared_ptr<InternoAzioni> d = m_d;
    co_return co_await pronteTra(co_await attiveDi(d));
}

QCoro::Task<StatoBackup> AzioniBackup::leggiStato()
{
    const std::shared_ptr<InternoAzioni> d = m_d;
    co_return co_await ArchivioStatoBackup(*d->dip.archivio).leggi();
}

QCoro::Task<EsitoBackupVista> AzioniBackup::backupAdesso(std::function<void(PassoBackup)> avanzamento)
{
    return backupDi(m_d, std::move(avanzamento));
}

QCoro::Task<> AzioniBackup::provaFinita()
{
    const std::shared_ptr<InternoAzioni> d = m_d;
    co_await d->turnoProva.prendi();
    d->turnoProva.lascia();
}

QCoro::Task<bool> AzioniBackup::allinea()
{
    return allineaDi(m_d);
}

QCoro::Task<std::optional<PropostaRipristino>> AzioniBackup::valutaRipristino(bool aMano)
{
    return valutaDi(m_d, aMano);
}

QCoro::Task<bool> AzioniBackup::haMediaAlSicuro()
{
    const std::shared_ptr<InternoAzioni> d = m_d;
    if (!d->dip.cache)
        co_return false;
    const QSet<QString> alSicuro = co_await d->dip.cache->nomiAlSicuro();
    co_return !alSicuro.isEmpty();
}

QCoro::Task<EsitoRipristinoAggiuntivo> AzioniBackup::eseguiRipristino(PropostaRipristino proposta)
{
    return ripristinaDi(m_d, std::move(proposta));
}

} // namespace vl
