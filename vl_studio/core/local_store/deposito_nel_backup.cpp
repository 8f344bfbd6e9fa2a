#include "vl_studio/core/local_store/deposito_nel_backup.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/atomic_file.h"
#include "platform/sqlite/sqlite_database.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/media/io_media_file_system.h"

#include <QFileInfo>

#include <exception>

namespace vl {

namespace {

const QString kWal = QStringLiteral("-wal");
const QString kShm = QStringLiteral("-shm");

// A log left by a crash holds committed rows the main file lacks yet: fold it in first.
void consolidaLog(const QString& percorso)
{
    if (QFileInfo(percorso + kWal).size() <= 0)
        return;
    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso, {.create = false});
    db.checkpoint();
    db.close();
}

// Empty when the file is a sound store of a known version, else the reason.
QString verifica(const QString& percorso, int versioneNota)
{
    try {
        velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso, {.create = false, .wal = false});
        const QString integrita = db.integrityCheck();
        if (integrita != QLatin1String("ok"))
            return integrita;
        const int versione = db.userVersion();
        if (versione > versioneNota)
            return QStringLiteral("versione %1, questa app conosce fino alla %2").arg(versione).arg(versioneNota);
        if (versione >= 1 && db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name = ?"),
                                      {QStringLiteral("table"), QStringLiteral("sigillo")})
                                 .isEmpty())
            return QStringLiteral("manca la tabella sigillo");
        db.close();
        return QString();
    } catch (const velplat::SqliteError& error) {
        return error.message();
    }
}

} // namespace

QCoro::Task<std::optional<VoceDeposito>> raccogliDeposito(DepositoLocale& deposito)
{
    const QString percorso = co_await deposito.percorsoFile();
    const int versione = deposito.esitoMigrazioni().a;
    const IoMediaFileSystem& fs = deposito.fileSystem();
    std::function<QCoro::Task<std::optional<VoceDeposito>>()> lavoro = [&fs, percorso, versione] {
        return voceDelDeposito(fs, percorso, versione);
    };
    std::optional<VoceDeposito> voce = co_await deposito.aFileFermo(std::move(lavoro));
    co_return voce;
}

QCoro::Task<std::optional<VoceDeposito>> voceDelDeposito(const IoMediaFileSystem& fileSystem, QString percorso,
                                                         int versione)
{
    if (!co_await fileSystem.exists(percorso))
        co_return std::nullopt;
    try {
        co_await velplat::runOnWorker(&consolidaLog, percorso);
    } catch (const velplat::SqliteError& error) {
        throw DepositoChiuso(MotivoDepositoChiuso::archivioAssente, error.message());
    }
    if (co_await fileSystem.length(percorso) <= 0)
        co_return std::nullopt;
    std::unique_ptr<MediaByteSource> sorgente = fileSystem.openRead(percorso);
    QByteArray byte;
    while (true) {
        std::optional<QByteArray> pezzo = co_await sorgente->next();
        if (!pezzo)
            break;
        byte += *pezzo;
    }
    if (byte.isEmpty())
        co_return std::nullopt;
    nlohmann::ordered_json meta = nlohmann::ordered_json::object();
    meta["byte"] = qint64(byte.size());
    meta["versione_deposito"] = versione;
    co_return VoceDeposito{kPercorsoDepositoNelBackup, std::move(byte), std::move(meta)};
}

QCoro::Task<> rimettiDeposito(QByteArray byte, const IoMediaFileSystem& fileSystem, QString percorso)
{
    const QString cartella = QFileInfo(percorso).absolutePath();
    co_await fileSystem.createDirectory(cartella);
    const QString prova = percorso + QStringLiteral(".ripristino");
    const QStringList vecchieProve{prova, prova + kWal, prova + kShm};
    for (const QString& resto : vecchieProve)
        co_await fileSystem.remove(resto);
    // On disk for good before it can be renamed over the store.
    co_await velplat::writeFileAtomicallyAsync(prova, std::move(byte));

    const int nota = migrazioniDeposito().isEmpty() ? 0 : migrazioniDeposito().last().numero;
    const QString difetto = co_await velplat::runOnWorker(&verifica, prova, nota);
    const QStringList logProva{prova + kWal, prova + kShm};
    for (const QString& resto : logProva)
        co_await fileSystem.remove(resto);
    if (!difetto.isEmpty()) {
        co_await fileSystem.remove(prova);
        throw DepositoChiuso(MotivoDepositoChiuso::bustaRotta,
                             QStringLiteral("la copia del deposito non è valida: ") + difetto);
    }
    // The old file's log belongs to the old file: left beside the new one it would be replayed
    // into it.
    const QStringList logVecchio{percorso + kWal, percorso + kShm};
    for (const QString& resto : logVecchio)
        co_await fileSystem.remove(resto);
    std::exception_ptr guasto;
    try {
        co_await fileSystem.rename(prova, percorso);
    } catch (...) {
        guasto = std::current_exception();
    }
    if (guasto) {
        // A copy that never became the store would be taken up by no one: it goes.
        co_await fileSystem.remove(prova);
        std::rethrow_exception(guasto);
    }
}

} // namespace vl
