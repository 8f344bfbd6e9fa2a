#include "vl_studio/core/vault/oblio_vault.h"

#include "vl_studio/core/vault/deposito_stato_backup.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace oblio_vault_test {

using veltest::waitOrThrow;

const std::map<QString, QString> kValoriVault = {
    {"vel_vault_codice_v1", "codice-attuale"},
    {"vel_vault_codici_di_prima_v1", R"(["vecchio-1", 2])"},
    {"vel_vault_cartella_file_v1", "/media/chiavetta/backup"},
    {"vel_vault_stato_v1", R"({"serie_alta":4})"},
    {"backup_cancellati_v1", R"(["a.bin"])"},
    {"vel_vault_salt_v1", "c2FsZQ=="},
};

TEST(OblioVault, EachForgetRemovesItsOneValueAndKeepsTheCodes)
{
    struct Caso {
        const char* chiave;
        std::function<QCoro::Task<>(vl::OblioVault&)> dimentica;
    };
    const Caso casi[] = {
        {"vel_vault_cartella_file_v1", [](vl::OblioVault& o) { return o.dimenticaCartellaFile(); }},
        {"vel_vault_stato_v1", [](vl::OblioVault& o) { return o.dimenticaTutto(); }},
        {"backup_cancellati_v1", [](vl::OblioVault& o) { return o.dimenticaCancellati(); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.chiave);
        auto archivio = velplat::makeMemorySecureStore();
        for (const auto& [chiave, valore] : kValoriVault)
            waitOrThrow(archivio->write(chiave, valore));
        vl::OblioVault oblio(*archivio);
        waitOrThrow(caso.dimentica(oblio));
        // Forgetting what is already gone is no failure.
        waitOrThrow(caso.dimentica(oblio));

        std::map<QString, QString> attesi = kValoriVault;
        attesi.erase(QString::fromLatin1(caso.chiave));
        EXPECT_EQ(waitOrThrow(archivio->readAll()), attesi);
        // Restore after a reinstall still tries the previous codes after the current one.
        vl::DepositoStatoBackup codici(*archivio);
        EXPECT_EQ(waitOrThrow(codici.codiceDiRecupero()), QStringLiteral("codice-attuale"));
        EXPECT_EQ(waitOrThrow(codici.codiciDiPrima()), (QStringList{"vecchio-1", "2"}));
    }
}

// A store whose removals fail.
class ArchivioGuasto final : public velplat::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override
    {
        throw velplat::SecureStoreError("portachiavi bloccato");
        co_return;
    }
    QCoro::Task<bool> containsKey(QString) override { co_return false; }
    QCoro::Task<std::map<QString, QString>> readAll() override { co_return std::map<QString, QString>{}; }
    QCoro::Task<> removeAll() override { co_return; }
};

TEST(OblioVault, StoreFailuresReachTheCaller)
{
    ArchivioGuasto archivio;
    vl::OblioVault oblio(archivio);
    EXPECT_THROW(waitOrThrow(oblio.dimenticaCartellaFile()), velplat::SecureStoreError);
    EXPECT_THROW(waitOrThrow(oblio.dimenticaTutto()), velplat::SecureStoreError);
    EXPECT_THROW(waitOrThrow(oblio.dimenticaCancellati()), velplat::SecureStoreError);
}

} // namespace oblio_vault_test
