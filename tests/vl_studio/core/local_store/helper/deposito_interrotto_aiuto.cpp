// Writes committed saved lists through the store, then opens a transaction that deletes them
// and writes many rows, announces it and waits to be killed.
// Arguments: <root folder> <master key base64> <number of lists>.

#include "platform/files/app_folders.h"
#include "platform/securestore/secure_store.h"
#include "platform/sqlite/sqlite_database.h"
#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/local_store/liste_salvate.h"
#include "vl_studio/core/media/io_media_file_system.h"

#include "tests/support/task_wait.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString radice = QString::fromLocal8Bit(argv[1]);
    const int quante = QString::fromLatin1(argv[3]).toInt();
    auto scrigno = velplat::makeMemorySecureStore();
    veltest::waitOrThrow(scrigno->write(vl::kChiaveMadreDeposito, QString::fromLatin1(argv[2])));
    auto fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice));
    vl::DepositoLocale deposito(fs, *scrigno);
    veltest::waitOrThrow(deposito.apri());
    vl::ListeSalvate liste(deposito);
    for (int i = 0; i < quante; ++i)
        veltest::waitOrThrow(liste.salva(QStringLiteral("v"), QStringLiteral("lista-%1").arg(i),
                                         nlohmann::ordered_json::array({i}), QStringLiteral("studio")));
    std::printf("salvate\n");
    std::fflush(stdout);

    const QString percorso = veltest::waitOrThrow(deposito.percorsoFile());
    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso);
    velplat::SqliteTransaction transazione(db);
    db.execute(QStringLiteral("DELETE FROM liste_salvate"));
    // Enough pages that SQLite spills some into the log before the commit.
    for (int i = 0; i < 4000; ++i)
        db.execute(QStringLiteral("INSERT INTO liste_salvate (riga, studio, busta) VALUES (?, ?, ?)"),
                   {QStringLiteral("mai-%1").arg(i), QStringLiteral("s"), QByteArray(4096, 'z')});
    std::printf("in_transazione\n");
    std::fflush(stdout);
    while (true)
        QThread::sleep(1);
}
