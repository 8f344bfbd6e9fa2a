#include "vl_studio/core/vault/backup_target_file.h"

#include "platform/async/exception_text.h"
#include "platform/files/safe_path.h"

#include <QFileInfo>

namespace vl {

namespace {

const QString kEstensione = QStringLiteral(".vlsbak");

QString nomeDelFile(const QString& percorso)
{
    return QFileInfo(percorso).fileName();
}

} // namespace

QString fileNellaCartella(const QString& cartella, const QString& nome)
{
    if (nome.contains(QLatin1Char('/')))
        throw velplat::UnsafePathError(nome, QStringLiteral("not a plain file name"));
    return velplat::safeJoin(cartella, nome);
}

VlsbakFonteFile::VlsbakFonteFile(std::shared_ptr<const IoMediaFileSystem> fs, QString percorso, qint64 lunghezza)
    : m_fs(std::move(fs))
    , m_percorso(std::move(percorso))
    , m_lunghezza(lunghezza)
{
}

QCoro::Task<std::shared_ptr<VlsbakFonteFile>> VlsbakFonteFile::apri(std::shared_ptr<const IoMediaFileSystem> fs,
                                                                    QString percorso)
{
    const qint64 lunghezza = co_await fs->length(percorso);
    co_return std::make_shared<VlsbakFonteFile>(fs, percorso, lunghezza);
}

QCoro::Task<QByteArray> VlsbakFonteFile::leggi(qint64 inizio, qint64 fine)
{
    QByteArray letti;
    if (inizio >= 0 && fine > inizio) {
        std::unique_ptr<MediaByteSource> flusso = m_fs->openRead(m_percorso, inizio, fine);
        while (true) {
            std::optional<QByteArray> pezzo = co_await flusso->next();
            if (!pezzo)
                break;
            letti += *pezzo;
        }
    }
    if (inizio < 0 || letti.size() != fine - inizio) {
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("TRONCATO")},
                                    QStringLiteral("il file ha restituito meno byte di quelli chiesti"));
    }
    co_return letti;
}

BackupTargetFile::BackupTargetFile(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup cartella)
    : m_fs(std::move(fs))
    , m_cartella(std::move(cartella))
{
}

QCoro::Task<BackupTargetStato> BackupTargetFile::disponibilita()
{
    std::optional<QString> cartella;
    try {
        cartella = co_await m_cartella();
    } catch (const BackupTargetException& e) {
        co_return e.stato();
    } catch (...) {
        co_return BackupTargetStato{BackupTargetMotivo::errore, velplat::exceptionText(std::current_exception())};
    }
    if (!cartella || cartella->isEmpty())
        co_return BackupTargetStato{BackupTargetMotivo::nonConfigurata, std::nullopt};
    try {
        co_await m_fs->createDirectory(*cartella);
    } catch (...) {
        co_return BackupTargetStato{BackupTargetMotivo::errore, velplat::exceptionText(std::current_exception())};
    }
    co_return BackupTargetStato{BackupTargetMotivo::disponibile, std::nullopt};
}

QCoro::Task<QString> BackupTargetFile::dirPronta()
{
    const std::optional<QString> cartella = co_await m_cartella();
    if (!cartella || cartella->isEmpty()) {
        throw BackupTargetException({BackupTargetMotivo::nonConfigurata, std::nullopt},
                                    QStringLiteral("nessuna cartella scelta per i backup su file"));
    }
    co_await m_fs->createDirectory(*cartella);
    co_return QString(*cartella);
}

QCoro::Task<QuotaBackup> BackupTargetFile::quota()
{
    const QString cartella = co_await dirPronta();
    const QStringList file = co_await m_fs->listFiles(cartella);
    QuotaBackup made;
    for (const QString& percorso : file) {
        if (percorso.endsWith(kEstensione))
            made.byteBackup += co_await m_fs->length(percorso);
    }
    co_return made;
}

QCoro::Task<QList<SnapshotRemoto>> BackupTargetFile::elenca()
{
    const QString cartella = co_await dirPronta();
    const QStringList file = co_await m_fs->listFiles(cartella);
    QList<SnapshotRemoto> elenco;
    for (const QString& percorso : file) {
        if (!percorso.endsWith(kEstensione))
            continue;
        try {
            std::shared_ptr<VlsbakFonte> fonte = co_await VlsbakFonteFile::apri(m_fs, percorso);
            const QString nome = nomeDelFile(percorso);
            SnapshotRemoto voce = co_await descrittoreDa(nome, fonte);
            elenco.append(voce);
        } catch (...) {
            // A file whose header does not read is not a snapshot the destination can offer.
        }
    }
    ordinaPerSerie(elenco);
    co_return elenco;
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> BackupTargetFile::prendi(QString nome)
{
    const QString cartella = co_await dirPronta();
    const QString percorso = fileNellaCartella(cartella, nome);
    if (!co_await m_fs->exists(percorso)) {
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("ASSENTE")},
                                    QStringLiteral("lo snapshot \"") + nome + QStringLiteral("\" non è in questa cartella"));
    }
    std::shared_ptr<VlsbakFonte> fonte = co_await VlsbakFonteFile::apri(m_fs, percorso);
    co_return fonte;
}

QCoro::Task<SnapshotRemoto> BackupTargetFile::posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri)
{
    const QString cartella = co_await dirPronta();
    const QString nome = nomeSnapshot(serie, etichetta);
    const QString finale = fileNellaCartella(cartella, nome);
    const QString temporaneo = finale + QStringLiteral(".part");
    if (co_await m_fs->exists(temporaneo))
        co_await m_fs->remove(temporaneo);

    std::unique_ptr<IoMediaSink> uscita = m_fs->openWrite(temporaneo);
    qint64 scritti = 0;
    std::exception_ptr fallimento;
    try {
        std::unique_ptr<MediaByteSource> flusso = apri();
        while (true) {
            std::optional<QByteArray> pezzo = co_await flusso->next();
            if (!pezzo)
                break;
            scritti += pezzo->size();
            uscita->add(std::move(*pezzo));
            // Written piece by piece, so memory never holds more than one stream piece.
            co_await uscita->flush();
        }
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (fallimento) {
        try {
            co_await uscita->close();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        std::rethrow_exception(fallimento);
    }
    co_await uscita->close();

    if (scritti != lunghezza) {
        co_await m_fs->remove(temporaneo);
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("LUNGHEZZA")},
                                    QStringLiteral("attesi %1 byte, scritti %2").arg(lunghezza).arg(scritti));
    }
    co_await m_fs->remove(finale);
    co_await m_fs->rename(temporaneo, finale);
    std::shared_ptr<VlsbakFonte> fonte = co_await VlsbakFonteFile::apri(m_fs, finale);
    SnapshotRemoto made = co_await descrittoreDa(nome, fonte);
    co_return made;
}

QCoro::Task<> BackupTargetFile::cancella(QString nome)
{
    const QString cartella = co_await dirPronta();
    const QString percorso = fileNellaCartella(cartella, nome);
    co_await m_fs->remove(percorso);
}

} // namespace vl
