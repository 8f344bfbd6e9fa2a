#include "vl_studio/core/vault/vault_all_avvio.h"

#include "vl_studio/core/vault/controllore_backup.h"

#include "platform/async/delay.h"

#include <QPointer>

#include <stdexcept>
#include <utility>

namespace vl {

struct VaultAllAvvio::Interno {
    DipendenzeVaultAllAvvio dip;
    std::unique_ptr<ControlloreBackup> controllore;
    std::unique_ptr<BackupAlGiorno> alGiorno;

    bool attivo() const { return dip.attivo && dip.attivo() && dip.azioni; }
    QDateTime adesso() const { return dip.adesso ? dip.adesso() : QDateTime::currentDateTime(); }
};

namespace {

using InternoAvvio = VaultAllAvvio::Interno;

// The seams below are plain lambdas around these coroutines, so nothing a coroutine needs
// lives in a closure that may go while it runs.
std::shared_ptr<AzioniBackup> azioniDi(const std::weak_ptr<InternoAvvio>& debole)
{
    const std::shared_ptr<InternoAvvio> d = debole.lock();
    std::shared_ptr<AzioniBackup> azioni = d && d->dip.azioni ? d->dip.azioni() : nullptr;
    if (!azioni)
        throw std::runtime_error("no backup actions for this session");
    return azioni;
}

QCoro::Task<EsitoBackupVista> backupCon(std::shared_ptr<AzioniBackup> azioni, std::function<void(PassoBackup)> avanzamento)
{
    co_return co_await azioni->backupAdesso(std::move(avanzamento));
}

QCoro::Task<> backupDalControllore(QPointer<ControlloreBackup> controllore)
{
    if (!controllore)
        throw std::runtime_error("the backup controller is gone");
    co_await controllore->backupAdesso();
}

QCoro::Task<bool> toccaAMeDa(std::function<QCoro::Task<RispostaPrincipale>()> presenza, std::function<QDateTime()> adesso)
{
    const RispostaPrincipale risposta = co_await presenza();
    co_return toccaAQuestoDispositivo(risposta, adesso());
}

DipendenzeControlloreBackup perIlControllore(const std::shared_ptr<InternoAvvio>& d)
{
    const std::weak_ptr<InternoAvvio> debole = d;
    DipendenzeControlloreBackup dip;
    dip.backupAdesso = [debole](std::function<void(PassoBackup)> avanzamento) {
        return backupCon(azioniDi(debole), std::move(avanzamento));
    };
    dip.arrivoNelCloud = [debole] {
        const std::shared_ptr<InternoAvvio> d = debole.lock();
        if (d && d->dip.arrivoNelCloud)
            d->dip.arrivoNelCloud();
    };
    return dip;
}

DipendenzeBackupAlGiorno perIlGiorno(const std::shared_ptr<InternoAvvio>& d)
{
    const std::weak_ptr<InternoAvvio> debole = d;
    DipendenzeBackupAlGiorno dip;
    dip.leggiStato = [debole]() { return azioniDi(debole)->leggiStato(); };
    dip.destinazioniPronte = [debole]() { return azioniDi(debole)->destinazioniPronte(); };
    // The same run as "back up now": a run already under way refuses this one (BackupGiaInCorso).
    const QPointer<ControlloreBackup> controllore = d->controllore.get();
    dip.esegui = [controllore]() { return backupDalControllore(controllore); };
    const std::function<QDateTime()> adesso = [debole]() {
        const std::shared_ptr<InternoAvvio> d = debole.lock();
        return d ? d->adesso() : QDateTime::currentDateTime();
    };
    if (d->dip.presenza)
        dip.toccaAMe = [presenza = d->dip.presenza, adesso]() { return toccaAMeDa(presenza, adesso); };
    dip.adesso = adesso;
    return dip;
}

// The start-up proposal: only while it is switched on, and only on a device whose media cache
// holds nothing a backup already keeps (a fresh install); anything else is a check done.
QCoro::Task<std::optional<PropostaRipristino>> propostaAllAvvio(std::shared_ptr<AzioniBackup> azioni, bool automatica)
{
    if (!automatica)
        co_return std::nullopt;
    // Awaited into a local, not inside the condition: GCC 12 resumed a freed frame there.
    const bool giaAlSicuro = co_await azioni->haMediaAlSicuro();
    if (giaAlSicuro)
        co_return std::nullopt;
    std::optional<PropostaRipristino> proposta = co_await azioni->valutaRipristino(false);
    co_return proposta;
}

} // namespace

VaultAllAvvio::VaultAllAvvio(DipendenzeVaultAllAvvio dipendenze)
    : m_d(std::make_shared<Interno>())
{
    m_d->dip = std::move(dipendenze);
    m_d->controllore = std::make_unique<ControlloreBackup>(perIlControllore(m_d));
    m_d->alGiorno = std::make_unique<BackupAlGiorno>(perIlGiorno(m_d));
}

VaultAllAvvio::~VaultAllAvvio() = default;

void VaultAllAvvio::collega(DipendenzeRipristino& ripristino)
{
    VaultAllAvvio* self = this;
    // The seams hold this object by pointer: the program drops the root before it.
    ripristino.ripristino = [self]() { return self->ripristino(); };
    ripristino.backupDelGiorno = [self]() { self->backupDelGiorno(); };
}

std::shared_ptr<RipristinoAllAvvio> VaultAllAvvio::ripristino()
{
    if (!m_d->attivo())
        return nullptr;
    const std::shared_ptr<AzioniBackup> azioni = m_d->dip.azioni();
    if (!azioni)
        return nullptr;
    RipristinoAllAvvioVault::Allineamento allineamento = [azioni]() { return azioni->allinea(); };
    RipristinoAllAvvioVault::Valutazione valutazione = [azioni, automatica = m_d->dip.propostaAutomatica]() {
        return propostaAllAvvio(azioni, automatica);
    };
    RipristinoAllAvvioVault::Esecuzione esecuzione = [azioni](PropostaRipristino proposta) {
        return azioni->eseguiRipristino(std::move(proposta));
    };
    RipristinoAllAvvioVault::Pausa pausa = m_d->dip.pausa;
    if (!pausa)
        pausa = [](std::chrono::milliseconds durata) { return velplat::delay(durata); };
    RipristinoAllAvvioVault::Domanda domanda = m_d->dip.domanda;
    if (!domanda) {
        // Without a way to ask, the question stays open for a later run.
        domanda = [](QWidget*, PropostaRipristino) -> QCoro::Task<std::optional<bool>> { co_return std::nullopt; };
    }
    return std::make_shared<RipristinoAllAvvioVault>(std::move(allineamento),
                                                     std::move(valutazione),
                                                     std::move(esecuzione), std::move(domanda), std::move(pausa));
}

void VaultAllAvvio::backupDelGiorno()
{
    if (!m_d->attivo())
        return;
    m_d->alGiorno->avviatore()();
}

ControlloreBackup& VaultAllAvvio::controllore()
{
    return *m_d->controllore;
}

BackupAlGiorno& VaultAllAvvio::alGiorno()
{
    return *m_d->alGiorno;
}

QString testoDomandaRipristino(const PropostaRipristino& proposta, const std::function<QString(QString)>& testo)
{
    QStringList parti;
    if (proposta.mediaMancanti > 0)
        parti.append(testo(QStringLiteral("settings.ripristino_avvio_foto"))
                             .replace(QStringLiteral("{n}"), QString::number(proposta.mediaMancanti)));
    if (proposta.progettiMancanti > 0)
        parti.append(testo(QStringLiteral("settings.ripristino_avvio_disegni"))
                             .replace(QStringLiteral("{n}"), QString::number(proposta.progettiMancanti)));
    if (proposta.depositoMancante)
        parti.append(testo(QStringLiteral("settings.ripristino_avvio_schede")));
    if (proposta.studioOfferto)
        parti.append(testo(QStringLiteral("settings.ripristino_avvio_studio")));
    return testo(QStringLiteral("settings.ripristino_avvio_testo"))
            .replace(QStringLiteral("{elenco}"), parti.join(QStringLiteral(", ")));
}

} // namespace vl
