#include "deposito_test_support.h"

#include "platform/files/file_error.h"

#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/local_store/deposito_nel_backup.h"
#include "vl_studio/core/local_store/oblio_cliente.h"
#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"
#include "vl_studio/core/media/media_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace oblio_e_backup_test {

using namespace vl;
using veltest::BancoDeposito;
using veltest::fallimentoDi;
using veltest::waitOrThrow;
using json = nlohmann::ordered_json;

namespace {

struct Vault {
    std::map<QString, QString> valori;
    RegistroCancellati registro{
        [this](QString chiave) -> QCoro::Task<std::optional<QString>> {
            const auto it = valori.find(chiave);
            co_return it == valori.end() ? std::nullopt : std::optional<QString>(it->second);
        },
        [this](QString chiave, QString testo) -> QCoro::Task<> {
            valori[chiave] = testo;
            co_return;
        }};
};

RigaBustaAperta conMedia(const QString& env, qint64 seq, const QString& conv, const QString& blob)
{
    RigaBustaAperta r;
    r.idBusta = env;
    r.seq = seq;
    r.convRef = conv;
    r.genere = 1;
    r.contenuto = blob.isEmpty() ? json{{"testo", "ciao"}} : json{{"media", {{"blob_ref", blob.toStdString()}}}};
    return r;
}

} // namespace

TEST(DimenticaCliente, RemovesEveryRowAndMediaOfTheClient)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    MediaCache cache(banco.fs, SecureMediaKeyStore(*banco.scrigno));
    Vault vault;
    RigheBusteNelDeposito righe(*deposito);
    waitOrThrow(righe.deposita({conMedia("e1", 1, "conv-a", "blob-1"), conMedia("e2", 2, "conv-a", "blob-2"),
                                conMedia("e3", 3, "conv-a", ""), conMedia("e4", 4, "conv-b", "blob-3")},
                               "studio"));
    for (const char* blob : {"blob-1", "blob-2", "blob-3"})
        waitOrThrow(cache.put(blob, makeMemoryByteSource({QByteArray("dati")}), 4));
    waitOrThrow(deposito->scrivi("cliente-a", "studio", {{"stage", "a"}}));
    waitOrThrow(deposito->scrivi("cliente-b", "studio", {{"stage", "b"}}));
    const QStringList nomi1 = waitOrThrow(cache.nomiDellaVoce("blob-1"));

    waitOrThrow(dimenticaClienteSulTelefono(&cache, QString(" conv-a "), deposito.get(), QString("cliente-a"), "studio",
                                            vault.registro));

    const QList<RigaBustaAperta> rimaste = waitOrThrow(righe.idrata("studio"));
    ASSERT_EQ(rimaste.size(), 1);
    EXPECT_EQ(rimaste.first().convRef, "conv-b");
    EXPECT_FALSE(waitOrThrow(cache.contains("blob-1")));
    EXPECT_FALSE(waitOrThrow(cache.contains("blob-2")));
    EXPECT_TRUE(waitOrThrow(cache.contains("blob-3")));
    EXPECT_FALSE(waitOrThrow(deposito->leggi("cliente-a", "studio")));
    EXPECT_TRUE(waitOrThrow(deposito->leggi("cliente-b", "studio")));
    const QSet<QString> registrati = waitOrThrow(vault.registro.leggi());
    EXPECT_EQ(registrati.size(), 2);
    EXPECT_TRUE(registrati.contains(nomi1.first()));
}

TEST(DimenticaCliente, SkipsWhatItCannotReachAndNeverFails)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    Vault vault;
    waitOrThrow(deposito->scrivi("cliente", "studio", {{"stage", "a"}}));
    struct Caso {
        const char* conv;
        const char* cliente;
        const char* studio;
        bool schedaRimane;
    };
    const Caso casi[] = {{"   ", "cliente", "", true}, {"   ", "cliente", "studio", false}};
    for (const Caso& caso : casi) {
        waitOrThrow(dimenticaClienteSulTelefono(nullptr, QString(caso.conv), deposito.get(), QString(caso.cliente),
                                                caso.studio, vault.registro));
        EXPECT_EQ(waitOrThrow(deposito->leggi("cliente", "studio")).has_value(), caso.schedaRimane) << caso.studio;
    }
    // Without a store only the (empty) media step runs.
    waitOrThrow(dimenticaClienteSulTelefono(nullptr, QString("c"), nullptr, QString("x"), "studio", vault.registro));
    EXPECT_TRUE(vault.valori.empty());
}

TEST(DepositoNelBackup, CollectsTheWholeFileAndReopensTheStore)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    waitOrThrow(deposito->scrivi("c", "s", {{"stage", "a"}}));
    const auto voce = waitOrThrow(raccogliDeposito(*deposito));
    ASSERT_TRUE(voce);
    EXPECT_TRUE(deposito->aperto());
    EXPECT_EQ(voce->percorso, "deposito/schede.db");
    EXPECT_EQ(voce->meta.at("versione_deposito"), 4);
    EXPECT_EQ(voce->meta.at("byte"), voce->byte.size());

    // Put back on another device's folder (same master key): the record is there.
    BancoDeposito altro;
    altro.madre(waitOrThrow(banco.scrigno->read("mfy_urnbr_jnfwk_gym_b2")).value());
    auto vuoto = altro.nuovo();
    const QString destinazione = waitOrThrow(vuoto->percorsoFile());
    QFile::remove(destinazione);
    QDir(QFileInfo(destinazione).absolutePath()).removeRecursively();
    waitOrThrow(rimettiDeposito(voce->byte, *altro.fs, destinazione));
    waitOrThrow(vuoto->apri());
    EXPECT_EQ(waitOrThrow(vuoto->leggi("c", "s"))->at("stage"), "a");
}

TEST(DepositoNelBackup, NoFileNoEntryAndBadBytesNeverReplaceTheStore)
{
    BancoDeposito banco;
    auto mai = banco.nuovo();
    EXPECT_FALSE(waitOrThrow(raccogliDeposito(*mai)));

    auto deposito = banco.aperto();
    waitOrThrow(deposito->scrivi("c", "s", {{"stage", "a"}}));
    waitOrThrow(deposito->chiudi());
    const QString percorso = banco.percorso();
    const QByteArray casi[] = {QByteArray(5000, 'x'), QByteArray("SQLite format 3") + QByteArray(100, '\0')};
    for (const QByteArray& byte : casi) {
        const DepositoChiuso errore = fallimentoDi<DepositoChiuso>(rimettiDeposito(byte, *banco.fs, percorso));
        EXPECT_EQ(errore.motivo(), MotivoDepositoChiuso::bustaRotta);
        EXPECT_FALSE(QFile::exists(percorso + ".ripristino"));
    }
    waitOrThrow(deposito->apri());
    EXPECT_TRUE(waitOrThrow(deposito->leggi("c", "s")));
}

TEST(DepositoNelBackup, AStoreThatCannotTakeItsPlaceLeavesNoCopyBehind)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    waitOrThrow(deposito->scrivi("c", "s", {{"stage", "a"}}));
    const auto voce = waitOrThrow(raccogliDeposito(*deposito));
    ASSERT_TRUE(voce);

    // Something that is not a file already holds the store's name.
    BancoDeposito altro;
    const QString occupato = altro.percorso();
    ASSERT_TRUE(QDir().mkpath(occupato + "/dentro"));
    EXPECT_THROW(waitOrThrow(rimettiDeposito(voce->byte, *altro.fs, occupato)), velplat::FileError);
    EXPECT_TRUE(QFileInfo(occupato + "/dentro").isDir());
    const QStringList resti = QDir(QFileInfo(occupato).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(resti.isEmpty()) << resti.join(", ").toStdString();
}

} // namespace oblio_e_backup_test
