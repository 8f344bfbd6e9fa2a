#pragma once
// A store on a temporary folder with an in-memory secure store.

#include "platform/files/app_folders.h"
#include "platform/securestore/secure_store.h"
#include "platform/sqlite/sqlite_database.h"
#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/media/io_media_file_system.h"

#include "tests/support/task_wait.h"

#include <QTemporaryDir>

#include <memory>

namespace veltest {

struct BancoDeposito {
    QTemporaryDir radice;
    std::unique_ptr<velplat::SecureStore> scrigno = velplat::makeMemorySecureStore();
    std::shared_ptr<vl::IoMediaFileSystem> fs =
        std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));

    std::unique_ptr<vl::DepositoLocale> nuovo(QList<vl::MigrazioneDeposito> migrazioni = vl::migrazioniDeposito())
    {
        return std::make_unique<vl::DepositoLocale>(fs, *scrigno, nullptr, std::move(migrazioni));
    }
    std::unique_ptr<vl::DepositoLocale> aperto()
    {
        auto d = nuovo();
        waitOrThrow(d->apri());
        return d;
    }
    QString percorso() const { return velplat::AppFolders(radice.path()).supportDir() + "/deposito/schede.db"; }
    void madre(const QString& base64) { waitOrThrow(scrigno->write("mfy_urnbr_jnfwk_gym_b2", base64)); }
};

inline qint64 contaRighe(const QString& file, const QString& tabella)
{
    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(file, {.create = false});
    const auto righe = db.query("SELECT count(*) AS n FROM " + tabella);
    return std::get<qint64>(righe.first().at("n"));
}

} // namespace veltest
