#include "vl_studio/core/vault/backup_target.h"

#include "vl_studio/core/vault/vlsbak_lettore.h"

#include <algorithm>

namespace vl {

namespace {

QString testoEccezione(const BackupTargetStato& stato, const QString& messaggio)
{
    return QStringLiteral("BackupTargetException(") + nomeDi(stato.motivo) + QStringLiteral("): ") + messaggio;
}

} // namespace

QString nomeDi(BackupTargetMotivo motivo)
{
    const char* nome = "errore";
    switch (motivo) {
    case BackupTargetMotivo::disponibile: nome = "disponibile"; break;
    case BackupTargetMotivo::piattaforma: nome = "piattaforma"; break;
    case BackupTargetMotivo::nonConfigurata: nome = "nonConfigurata"; break;
    case BackupTargetMotivo::tokenScaduto: nome = "tokenScaduto"; break;
    case BackupTargetMotivo::spazioEsaurito: nome = "spazioEsaurito"; break;
    case BackupTargetMotivo::rete: nome = "rete"; break;
    case BackupTargetMotivo::nonCollegata: nome = "nonCollegata"; break;
    case BackupTargetMotivo::errore: nome = "errore"; break;
    }
    return QStringLiteral("BackupTargetMotivo.") + QLatin1String(nome);
}

QString BackupTargetStato::toString() const
{
    QString testo = QStringLiteral("BackupTargetStato(") + nomeDi(motivo);
    if (dettaglio)
        testo += QStringLiteral(": ") + *dettaglio;
    return testo + QLatin1Char(')');
}

BackupTargetException::BackupTargetException(BackupTargetStato stato, QString messaggio)
    : std::runtime_error(testoEccezione(stato, messaggio).toStdString())
    , m_stato(std::move(stato))
    , m_messaggio(std::move(messaggio))
{
}

QString BackupTargetException::toString() const
{
    return testoEccezione(m_stato, m_messaggio);
}

QString nomeSnapshot(qint64 serie, const QString& etichetta)
{
    if (etichetta.isEmpty())
        return QStringLiteral("snapshot_%1.vlsbak").arg(serie);
    return QStringLiteral("snapshot_") + etichetta + QStringLiteral("_%1.vlsbak").arg(serie);
}

QString esadecimaleId(const QByteArray& byte)
{
    return QString::fromLatin1(byte.toHex());
}

QString siglaDispositivo(const QByteArray& byte)
{
    return esadecimaleId(byte).left(8);
}

QCoro::Task<SnapshotRemoto> descrittoreDa(QString nome, std::shared_ptr<VlsbakFonte> fonte)
{
    const VlsbakIntestazione h = co_await vlsbakLeggiIntestazione(fonte);
    SnapshotRemoto made;
    made.nome = nome;
    made.serie = h.serie;
    made.serieBase = h.serieBase;
    made.byte = fonte->lunghezza();
    made.creatoMs = h.creatoMs;
    made.dispositivo = esadecimaleId(h.deviceId);
    co_return made;
}

void ordinaPerSerie(QList<SnapshotRemoto>& elenco)
{
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const SnapshotRemoto& a, const SnapshotRemoto& b) { return a.serie > b.serie; });
}

} // namespace vl
