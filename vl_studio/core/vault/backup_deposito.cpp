#include "vl_studio/core/vault/backup_deposito.h"

#include <QDebug>

#include <exception>

namespace vl {

QString chiaveMotivo(BackupTargetMotivo motivo)
{
    switch (motivo) {
    case BackupTargetMotivo::disponibile:
        return QStringLiteral("settings.backup_reason_ok");
    case BackupTargetMotivo::piattaforma:
        return QStringLiteral("settings.backup_reason_platform");
    case BackupTargetMotivo::nonConfigurata:
        return QStringLiteral("settings.backup_reason_unconfigured");
    case BackupTargetMotivo::tokenScaduto:
        return QStringLiteral("settings.backup_reason_token");
    case BackupTargetMotivo::spazioEsaurito:
        return QStringLiteral("settings.backup_reason_full");
    case BackupTargetMotivo::rete:
        return QStringLiteral("settings.backup_reason_network");
    case BackupTargetMotivo::nonCollegata:
        return QStringLiteral("settings.backup_reason_not_wired");
    case BackupTargetMotivo::errore:
        break;
    }
    return QStringLiteral("settings.backup_reason_error");
}

bool EsitoDestinazione::cloudAtteso() const
{
    if (id == QStringLiteral("file"))
        return false;
    if (!saltata)
        return true;
    const BackupTargetMotivo m = stato.motivo;
    return m != BackupTargetMotivo::piattaforma && m != BackupTargetMotivo::nonCollegata
        && m != BackupTargetMotivo::nonConfigurata;
}

QList<EsitoDestinazione> EsitoPosa::riuscite() const
{
    QList<EsitoDestinazione> ok;
    for (const EsitoDestinazione& r : risultati) {
        if (r.remoto)
            ok.append(r);
    }
    return ok;
}

bool EsitoPosa::almenoUna() const
{
    for (const EsitoDestinazione& r : risultati) {
        if (r.remoto)
            return true;
    }
    return false;
}

BackupDeposito::BackupDeposito(QList<std::shared_ptr<BackupTarget>> destinazioni)
    : m_destinazioni(std::move(destinazioni))
{
}

QCoro::Task<EsitoPosa> BackupDeposito::posa(qint64 lunghezza, QString etichetta, qint64 serie,
                                            ApriSnapshot apri) const
{
    // A copy: the caller may drop this object while the fan-out runs.
    const QList<std::shared_ptr<BackupTarget>> destinazioni = m_destinazioni;
    EsitoPosa esito;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        EsitoDestinazione r;
        r.id = d->id();
        const BackupTargetStato disponibile = co_await d->disponibilita();
        if (disponibile.motivo != BackupTargetMotivo::disponibile) {
            r.stato = disponibile;
            r.saltata = true;
            esito.risultati.append(r);
            continue;
        }
        try {
            SnapshotRemoto remoto = co_await d->posa(lunghezza, etichetta, serie, apri);
            r.stato = BackupTargetStato{BackupTargetMotivo::disponibile, std::nullopt};
            r.remoto = std::move(remoto);
        } catch (const BackupTargetException& e) {
            r.stato = e.stato();
        } catch (const QString& testo) {
            r.stato = BackupTargetStato{BackupTargetMotivo::errore, testo};
        } catch (const std::exception& e) {
            r.stato = BackupTargetStato{BackupTargetMotivo::errore, QString::fromUtf8(e.what())};
        } catch (...) {
            r.stato = BackupTargetStato{BackupTargetMotivo::errore, QStringLiteral("errore sconosciuto")};
        }
        if (!r.remoto)
            qWarning().noquote() << "[backup] destinazione" << r.id << "non ha ricevuto lo snapshot:" << nomeDi(r.stato.motivo);
        esito.risultati.append(r);
    }
    co_return esito;
}

QCoro::Task<QList<ElencoDestinazione>> BackupDeposito::elencaTutte() const
{
    const QList<std::shared_ptr<BackupTarget>> destinazioni = m_destinazioni;
    QList<ElencoDestinazione> elenchi;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        ElencoDestinazione elenco;
        elenco.id = d->id();
        const BackupTargetStato disponibile = co_await d->disponibilita();
        if (disponibile.motivo == BackupTargetMotivo::disponibile) {
            try {
                elenco.snapshot = co_await d->elenca();
            } catch (const BackupTargetException&) {
                elenco.snapshot.clear();
            }
        }
        elenchi.append(elenco);
    }
    co_return elenchi;
}

QCoro::Task<EsitoCancellazioneBackup> cancellaTuttiIBackup(QList<std::shared_ptr<BackupTarget>> destinazioni)
{
    EsitoCancellazioneBackup esito;
    for (const std::shared_ptr<BackupTarget>& d : destinazioni) {
        bool fallita = false;
        try {
            const BackupTargetStato disponibile = co_await d->disponibilita();
            if (disponibile.motivo != BackupTargetMotivo::disponibile) {
                // Nothing to delete on a destination that does not exist here or was never set up.
                fallita = disponibile.motivo != BackupTargetMotivo::piattaforma
                    && disponibile.motivo != BackupTargetMotivo::nonConfigurata;
            } else {
                const QList<SnapshotRemoto> elenco = co_await d->elenca();
                for (const SnapshotRemoto& s : elenco) {
                    try {
                        co_await d->cancella(s.nome);
                    } catch (...) {
                        fallita = true;
                    }
                }
            }
        } catch (...) {
            fallita = true;
        }
        if (fallita) {
            qWarning().noquote() << "[backup] destinazione non svuotata:" << d->id();
            esito.falliti.append(d->id());
        }
    }
    co_return esito;
}

} // namespace vl
