#include "vl_studio/core/vault/backup_al_giorno.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDebug>

#include <exception>

namespace vl {

namespace {

constexpr qint64 kOraMs = 60LL * 60 * 1000;
constexpr qint64 kGiornoMs = 24 * kOraMs;
constexpr qint64 kDueGiorniMs = 48 * kOraMs;
constexpr qint64 kSettimanaMs = 7 * kGiornoMs;

} // namespace

struct BackupAlGiorno::Interno {
    DipendenzeBackupAlGiorno dip;
    std::optional<QDateTime> ultimoTentativo;
    bool inCorso = false;

    QDateTime ora() const { return dip.adesso ? dip.adesso() : QDateTime::currentDateTime(); }
};

bool toccaIlBackupAlGiorno(const QDateTime& ora, bool cloudDaRitentare, std::optional<qint64> ultimoMs)
{
    if (!ultimoMs)
        return true;
    const qint64 distanza = ora.toMSecsSinceEpoch() - *ultimoMs;
    if (distanza < 0)
        return false;
    if (!cloudDaRitentare && distanza < kGiornoMs)
        return false;
    return true;
}

bool cloudDaRiprovare(const StatoBackup& stato)
{
    for (auto it = stato.esitiPerDestinazione.cbegin(); it != stato.esitiPerDestinazione.cend(); ++it) {
        if (it.key() == QStringLiteral("file"))
            continue;
        if (it.value() == QStringLiteral("settings.backup_reason_network")
            || it.value() == QStringLiteral("settings.backup_reason_error"))
            return true;
    }
    return false;
}

bool toccaAQuestoDispositivo(const RispostaPrincipale& risposta, const QDateTime& ora)
{
    if (!risposta.risposto || risposta.sonoIo)
        return true;
    const qint64 adesso = ora.toMSecsSinceEpoch();
    if (risposta.cloudUltimoMs) {
        if (*risposta.cloudUltimoMs <= 0 || adesso - *risposta.cloudUltimoMs >= kDueGiorniMs)
            return true;
    }
    if (!risposta.vistoMs)
        return true;
    // The principal was seen lately and no cloud copy is known to be two days old: leave it
    // the backup. A sighting later than now counts as recent.
    return adesso - *risposta.vistoMs >= kSettimanaMs;
}

BackupAlGiorno::BackupAlGiorno(DipendenzeBackupAlGiorno dipendenze)
    : m_d(std::make_shared<Interno>())
{
    m_d->dip = std::move(dipendenze);
}

bool BackupAlGiorno::inCorso() const
{
    return m_d->inCorso;
}

std::optional<QDateTime> BackupAlGiorno::ultimoTentativo() const
{
    return m_d->ultimoTentativo;
}

namespace {

QCoro::Task<> passiDelGiorno(std::shared_ptr<BackupAlGiorno::Interno> d)
{
    if (d->inCorso)
        co_return;
    if (d->ultimoTentativo) {
        const qint64 distanza = d->ora().toMSecsSinceEpoch() - d->ultimoTentativo->toMSecsSinceEpoch();
        if (distanza > -kOraMs && distanza < kOraMs)
            co_return;
    }
    d->inCorso = true;
    try {
        const StatoBackup stato = co_await d->dip.leggiStato();
        const bool dovuto = toccaIlBackupAlGiorno(d->ora(), cloudDaRiprovare(stato), stato.ultimoQualsiasiMs);
        bool avanti = dovuto;
        if (avanti) {
            const int pronte = co_await d->dip.destinazioniPronte();
            avanti = pronte >= 1;
        }
        if (avanti) {
            d->ultimoTentativo = d->ora();
            if (d->dip.toccaAMe) {
                const bool tocca = co_await d->dip.toccaAMe();
                avanti = tocca;
            }
        }
        if (avanti)
            co_await d->dip.esegui();
    } catch (...) {
        qWarning().noquote() << "[backup al giorno] non riuscito: " + velplat::exceptionText(std::current_exception());
    }
    d->inCorso = false;
}

} // namespace

QCoro::Task<> BackupAlGiorno::seTocca()
{
    return passiDelGiorno(m_d);
}

std::function<void()> BackupAlGiorno::avviatore()
{
    std::shared_ptr<Interno> d = m_d;
    return [d]() { velplat::start(passiDelGiorno(d)); };
}

} // namespace vl
