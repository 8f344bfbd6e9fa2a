#include "vl_studio/core/vault/piano_snapshot.h"

#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <QDebug>

#include <algorithm>

namespace vl {

namespace {

constexpr qint64 kSetteGiorniMs = 7LL * 24 * 60 * 60 * 1000;

QList<velplat::SecretBytes> chiaviInOrdine(const velplat::SecretBytes& chiave,
                                           const QList<velplat::SecretBytes>& precedenti)
{
    QList<velplat::SecretBytes> chiavi{chiave};
    chiavi.append(precedenti);
    return chiavi;
}

VlsbakPrendi prendiDa(std::shared_ptr<BackupTarget> destinazione)
{
    return [destinazione](QString nome) { return destinazione->prendi(std::move(nome)); };
}

} // namespace

QString nomeDi(TipoSnapshot tipo)
{
    switch (tipo) {
    case TipoSnapshot::nessuno:
        return QStringLiteral("TipoSnapshot.nessuno");
    case TipoSnapshot::incrementale:
        return QStringLiteral("TipoSnapshot.incrementale");
    case TipoSnapshot::completo:
        break;
    }
    return QStringLiteral("TipoSnapshot.completo");
}

QString nomeDi(MotivoPiano motivo)
{
    switch (motivo) {
    case MotivoPiano::primoBackup:
        return QStringLiteral("MotivoPiano.primoBackup");
    case MotivoPiano::nessunaDestinazione:
        return QStringLiteral("MotivoPiano.nessunaDestinazione");
    case MotivoPiano::richiestaDallUtente:
        break;
    }
    return QStringLiteral("MotivoPiano.richiestaDallUtente");
}

QString nomeDi(EsitoRollback esito)
{
    switch (esito) {
    case EsitoRollback::coerente:
        return QStringLiteral("EsitoRollback.coerente");
    case EsitoRollback::arretrato:
        return QStringLiteral("EsitoRollback.arretrato");
    case EsitoRollback::nonVerificabile:
        break;
    }
    return QStringLiteral("EsitoRollback.nonVerificabile");
}

QString chiaveMotivo(MotivoPiano motivo)
{
    switch (motivo) {
    case MotivoPiano::primoBackup:
        return QStringLiteral("settings.backup_plan_first");
    case MotivoPiano::nessunaDestinazione:
        return QStringLiteral("settings.backup_plan_no_target");
    case MotivoPiano::richiestaDallUtente:
        break;
    }
    return QStringLiteral("settings.backup_plan_manual");
}

DecisionePiano decidiSnapshot(const QDateTime& ora, const CondizioniDispositivo& condizioni,
                              const std::optional<QDateTime>& ultimoCompleto)
{
    if (condizioni.destinazioniDisponibili < 1)
        return {TipoSnapshot::nessuno, MotivoPiano::nessunaDestinazione};
    if (!ultimoCompleto)
        return {TipoSnapshot::completo, MotivoPiano::primoBackup};
    // A clock set back (negative distance) still gives an incremental snapshot.
    const qint64 distanza = ora.toMSecsSinceEpoch() - ultimoCompleto->toMSecsSinceEpoch();
    const TipoSnapshot tipo = distanza < kSetteGiorniMs ? TipoSnapshot::incrementale : TipoSnapshot::completo;
    return {tipo, MotivoPiano::richiestaDallUtente};
}

EsitoRollback verificaRollback(const SerieNota& a, qint64 candidata, const SerieNota& b)
{
    int considerate = 0;
    for (const SerieNota* nota : {&a, &b}) {
        if (nota->ignota)
            continue;
        ++considerate;
        if (nota->serie > candidata)
            return EsitoRollback::arretrato;
    }
    return considerate == 2 ? EsitoRollback::coerente : EsitoRollback::nonVerificabile;
}

QStringList potatura(const QList<VoceCatena>& voci)
{
    std::optional<qint64> radice;
    for (const VoceCatena& v : voci) {
        if (v.serieBase == 0 && (!radice || v.serie > *radice))
            radice = v.serie;
    }
    QStringList via;
    for (const VoceCatena& v : voci) {
        const qint64 suaRadice = v.serieBase != 0 ? v.serieBase : v.serie;
        if (!radice || suaRadice != *radice)
            via.append(v.nome);
    }
    return via;
}

QCoro::Task<bool> catenaSiRilegge(QList<SnapshotRemoto> snapshot, velplat::SecretBytes chiave,
                                  QList<velplat::SecretBytes> precedenti, std::shared_ptr<BackupTarget> destinazione)
{
    const QList<velplat::SecretBytes> chiavi = chiaviInOrdine(chiave, precedenti);
    try {
        for (const SnapshotRemoto& s : snapshot) {
            const VlsbakPrendi prendi = prendiDa(destinazione);
            const VlsbakApertura aperta = co_await vlsbakApriConLeChiavi(chiavi, prendi, s.nome);
            if (aperta.intestazione().serie != s.serie)
                co_return false;
            co_await aperta.verificaIntegrale();
        }
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QSet<QString>>> mediaDi(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                                  std::shared_ptr<BackupTarget> destinazione,
                                                  QList<SnapshotRemoto> snapshot)
{
    const QList<velplat::SecretBytes> chiavi = chiaviInOrdine(chiave, precedenti);
    QSet<QString> nomi;
    try {
        for (const SnapshotRemoto& s : snapshot) {
            const VlsbakPrendi prendi = prendiDa(destinazione);
            const VlsbakApertura aperta = co_await vlsbakApriConLeChiavi(chiavi, prendi, s.nome);
            for (const QString& percorso : aperta.percorsi()) {
                if (percorso.startsWith(QStringLiteral("media/")))
                    nomi.insert(percorso.mid(6));
            }
        }
    } catch (...) {
        co_return std::nullopt;
    }
    co_return nomi;
}

QCoro::Task<QStringList> daSostituire(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                      std::shared_ptr<BackupTarget> destinazione, QList<SnapshotRemoto> propri)
{
    QList<VoceCatena> voci;
    for (const SnapshotRemoto& s : propri)
        voci.append({s.nome, s.serie, s.serieBase});
    const QStringList candidati = potatura(voci);
    if (candidati.isEmpty())
        co_return QStringList();

    QList<SnapshotRemoto> daTogliere;
    QList<SnapshotRemoto> tenuti;
    for (const SnapshotRemoto& s : propri)
        (candidati.contains(s.nome) ? daTogliere : tenuti).append(s);
    std::stable_sort(tenuti.begin(), tenuti.end(),
                     [](const SnapshotRemoto& a, const SnapshotRemoto& b) { return a.serie < b.serie; });
    const bool conCompleto =
        std::any_of(tenuti.cbegin(), tenuti.cend(), [](const SnapshotRemoto& s) { return s.serieBase == 0; });
    if (!conCompleto)
        co_return QStringList();

    const bool rilegge = co_await catenaSiRilegge(tenuti, chiave, precedenti, destinazione);
    if (!rilegge)
        co_return QStringList();
    const std::optional<QSet<QString>> mediaVecchi = co_await mediaDi(chiave, precedenti, destinazione, daTogliere);
    const std::optional<QSet<QString>> mediaTenuti = co_await mediaDi(chiave, precedenti, destinazione, tenuti);
    if (!mediaVecchi || !mediaTenuti || !mediaTenuti->contains(*mediaVecchi))
        co_return QStringList();
    co_return candidati;
}

QCoro::Task<QStringList> potaDestinazioni(QList<std::shared_ptr<BackupTarget>> destinazioni,
                                          velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                          SnapshotMio mio)
{
    QStringList cancellati;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        const BackupTargetStato stato = co_await d->disponibilita();
        if (stato.motivo != BackupTargetMotivo::disponibile)
            continue;
        QList<SnapshotRemoto> elenco;
        try {
            elenco = co_await d->elenca();
        } catch (const BackupTargetException&) {
            continue;
        }
        QList<SnapshotRemoto> propri;
        for (const SnapshotRemoto& s : std::as_const(elenco)) {
            if (mio(s))
                propri.append(s);
        }
        const QStringList nomi = co_await daSostituire(chiave, precedenti, d, propri);
        for (const QString& nome : nomi) {
            try {
                co_await d->cancella(nome);
                cancellati.append(d->id() + QLatin1Char('/') + nome);
            } catch (const BackupTargetException&) {
                qWarning().noquote() << "[backup] snapshot non cancellato su" << d->id();
            }
        }
    }
    co_return cancellati;
}

} // namespace vl
