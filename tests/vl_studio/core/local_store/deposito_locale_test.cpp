#include "deposito_test_support.h"

#include "vl_studio/core/local_store/deposito_chiuso.h"

#include <QFile>

#include <gtest/gtest.h>

namespace deposito_locale_test {

using namespace vl;
using veltest::BancoDeposito;
using veltest::fallimentoDi;
using veltest::waitOrThrow;

namespace {

// The columns of a table as "name type notnull default pk".
QStringList colonne(velplat::SqliteDatabase& db, const QString& tabella)
{
    QStringList c;
    for (const auto& r : db.query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {tabella})) {
        const auto& dflt = r.at("dflt_value");
        c << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(std::get<QString>(r.at("name")), std::get<QString>(r.at("type")))
                 .arg(std::get<qint64>(r.at("notnull")))
                 .arg(std::holds_alternative<QString>(dflt) ? std::get<QString>(dflt) : QStringLiteral("-"))
                 .arg(std::get<qint64>(r.at("pk")));
    }
    return c;
}

// A file brought to `versione` by the first steps, as an older app left it.
void fileAllaVersione(const QString& percorso, int versione)
{
    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso);
    for (const MigrazioneDeposito& m : migrazioniDeposito()) {
        if (m.numero > versione)
            break;
        for (const QString& sql : m.istruzioni)
            db.execute(sql);
    }
    db.setUserVersion(versione);
}

} // namespace

TEST(DepositoLocale, FirstOpenCreatesTheExactSchemaAndSeal)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    EXPECT_EQ(deposito->esitoMigrazioni().da, 0);
    EXPECT_EQ(deposito->esitoMigrazioni().a, 4);
    EXPECT_EQ(deposito->esitoMigrazioni().applicate, (QList<int>{1, 2, 3, 4}));

    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(banco.percorso(), {.create = false});
    EXPECT_EQ(db.userVersion(), 4);
    struct Caso {
        const char* tabella;
        QStringList attese;
    };
    const Caso casi[] = {
        {"schede",
         {"riga TEXT 1 - 1", "studio TEXT 1 - 0", "busta BLOB 1 - 0", "byte INTEGER 1 0 0",
          "aggiornata_ms INTEGER 1 0 0", "contratto INTEGER 1 1 0"}},
        {"preferenze", {"riga TEXT 1 - 1", "studio TEXT 1 - 0", "busta BLOB 1 - 0", "aggiornata_ms INTEGER 1 0 0"}},
        {"sigillo", {"id INTEGER 0 - 1", "chiave TEXT 1 - 0"}},
        {"buste_righe",
         {"riga TEXT 1 - 1", "studio TEXT 1 - 0", "conv TEXT 1 - 0", "seq INTEGER 1 0 0", "busta BLOB 1 - 0",
          "aggiornata_ms INTEGER 1 0 0"}},
        {"testi_archivio",
         {"riga TEXT 1 - 1", "studio TEXT 1 - 0", "tabella TEXT 1 - 0", "impronta TEXT 1 - 0", "busta BLOB 1 - 0",
          "giro INTEGER 1 0 0"}},
        {"liste_salvate", {"riga TEXT 1 - 1", "studio TEXT 1 - 0", "busta BLOB 1 - 0", "aggiornata_ms INTEGER 1 0 0"}},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(colonne(db, caso.tabella), caso.attese) << caso.tabella;
    const auto indici = db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
    QStringList nomi;
    for (const auto& r : indici)
        nomi << std::get<QString>(r.at("name"));
    EXPECT_EQ(nomi, (QStringList{"buste_righe_per_conv", "schede_per_studio", "testi_archivio_per_tabella"}));
    // The seal names this device's master key: 8 hex digits, one row.
    const auto sigillo = db.query("SELECT id, chiave FROM sigillo");
    ASSERT_EQ(sigillo.size(), 1);
    EXPECT_EQ(std::get<QString>(sigillo.first().at("chiave")).size(), 8);
    EXPECT_THROW(db.execute("INSERT INTO sigillo (id, chiave) VALUES (?, ?)", {qint64(2), QStringLiteral("x")}),
                 velplat::SqliteError);
}

TEST(DepositoLocale, OldFileMigratesKeepingItsRowsAndCopies)
{
    BancoDeposito banco;
    auto primo = banco.nuovo();
    const QString percorso = waitOrThrow(primo->percorsoFile());
    fileAllaVersione(percorso, 2);
    {
        velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso);
        db.execute("INSERT INTO buste_righe (riga, studio, conv, seq, busta) VALUES (?, ?, ?, ?, ?)",
                   {QStringLiteral("r1"), QStringLiteral("s"), QStringLiteral("c"), qint64(7), QByteArray("x")});
    }
    waitOrThrow(primo->apri());
    EXPECT_EQ(primo->esitoMigrazioni().da, 2);
    EXPECT_EQ(primo->esitoMigrazioni().a, 4);
    EXPECT_EQ(primo->esitoMigrazioni().applicate, (QList<int>{3, 4}));
    EXPECT_EQ(veltest::contaRighe(percorso, "buste_righe"), 1);
    EXPECT_EQ(veltest::contaRighe(percorso, "liste_salvate"), 0);
    EXPECT_TRUE(QFile::exists(percorso + ".pre3"));
    EXPECT_TRUE(QFile::exists(percorso + ".pre4"));
    waitOrThrow(primo->chiudi());

    // The next open finds nothing to do and drops the copies.
    auto secondo = banco.aperto();
    EXPECT_EQ(secondo->esitoMigrazioni().da, 4);
    EXPECT_TRUE(secondo->esitoMigrazioni().applicate.isEmpty());
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(QFile::exists(percorso + ".pre" + QString::number(n))) << n;
}

TEST(DepositoLocale, FailingMigrationLeavesTheOriginalIntact)
{
    BancoDeposito banco;
    QList<MigrazioneDeposito> migrazioni = migrazioniDeposito();
    migrazioni.last().istruzioni.append("INSERT INTO tabella_che_non_esiste VALUES (1)");
    auto deposito = banco.nuovo(migrazioni);
    const QString percorso = waitOrThrow(deposito->percorsoFile());
    fileAllaVersione(percorso, 3);
    {
        velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso);
        db.execute("INSERT INTO testi_archivio (riga, studio, tabella, impronta, busta) VALUES (?, ?, ?, ?, ?)",
                   {QStringLiteral("t1"), QStringLiteral("s"), QStringLiteral("messaggi"), QStringLiteral("i"),
                    QByteArray("b")});
    }
    const DepositoChiuso errore = fallimentoDi<DepositoChiuso>(deposito->apri());
    EXPECT_EQ(errore.motivo(), MotivoDepositoChiuso::archivioAssente);
    EXPECT_TRUE(errore.messaggio().contains("tabella_che_non_esiste")) << errore.messaggio().toStdString();
    EXPECT_FALSE(deposito->aperto());

    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(percorso, {.create = false});
    EXPECT_EQ(db.userVersion(), 3);
    EXPECT_TRUE(db.query("SELECT name FROM sqlite_master WHERE name = ?", {QStringLiteral("liste_salvate")}).isEmpty());
    EXPECT_EQ(veltest::contaRighe(percorso, "testi_archivio"), 1);
    EXPECT_EQ(db.integrityCheck(), "ok");
}

TEST(DepositoLocale, FileOfANewerVersionIsRefused)
{
    BancoDeposito banco;
    auto deposito = banco.nuovo();
    const QString percorso = waitOrThrow(deposito->percorsoFile());
    fileAllaVersione(percorso, 4);
    velplat::SqliteDatabase::open(percorso).setUserVersion(5);
    const DepositoChiuso errore = fallimentoDi<DepositoChiuso>(deposito->apri());
    EXPECT_EQ(errore.motivo(), MotivoDepositoChiuso::versioneDalFuturo);
    EXPECT_EQ(errore.messaggio(), "il deposito è alla versione 5, questa app conosce fino alla 4");
    EXPECT_FALSE(deposito->aperto());
}

TEST(DepositoLocale, FileOfAnotherMasterKeyIsClosedAndKept)
{
    BancoDeposito banco;
    banco.madre(QString::fromLatin1(QByteArray(32, 'a').toBase64()));
    {
        auto deposito = banco.aperto();
        waitOrThrow(deposito->scrivi("cliente", "studio", {{"stage", "x"}}));
        waitOrThrow(deposito->chiudi());
    }
    banco.madre(QString::fromLatin1(QByteArray(32, 'b').toBase64()));
    auto altro = banco.nuovo();
    const DepositoChiuso errore = fallimentoDi<DepositoChiuso>(altro->apri());
    EXPECT_EQ(errore.motivo(), MotivoDepositoChiuso::altraChiaveMadre);
    EXPECT_TRUE(errore.messaggio().startsWith("il deposito è stato scritto con la chiave madre "));
    EXPECT_TRUE(errore.messaggio().endsWith(": i dati ci sono, la chiave no"));
    EXPECT_FALSE(altro->aperto());
    EXPECT_EQ(veltest::contaRighe(banco.percorso(), "schede"), 1);

    // Back with the right key, the data are there.
    banco.madre(QString::fromLatin1(QByteArray(32, 'a').toBase64()));
    auto tornato = banco.aperto();
    const auto scheda = waitOrThrow(tornato->leggi("cliente", "studio"));
    ASSERT_TRUE(scheda);
    EXPECT_EQ(scheda->at("stage"), "x");
}

TEST(DepositoLocale, RecordsAreWrittenReadListedAndForgotten)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    EXPECT_FALSE(waitOrThrow(deposito->leggi("mai", "studio")));
    EXPECT_TRUE(waitOrThrow(deposito->elenca("studio")).isEmpty());

    waitOrThrow(deposito->scrivi("c1", "studio", {{"stage", "a"}}));
    waitOrThrow(deposito->scrivi("c2", "studio", {{"stage", "b"}}));
    waitOrThrow(deposito->scrivi("c1", "altro", {{"stage", "z"}}));
    EXPECT_EQ(waitOrThrow(deposito->elenca("studio")).size(), 2);
    EXPECT_EQ(waitOrThrow(deposito->leggi("c1", "altro"))->at("stage"), "z");

    waitOrThrow(deposito->dimentica("c1", "studio"));
    EXPECT_FALSE(waitOrThrow(deposito->leggi("c1", "studio")));
    EXPECT_EQ(waitOrThrow(deposito->elenca("studio")).size(), 1);
    EXPECT_TRUE(waitOrThrow(deposito->leggi("c1", "altro")));

    // Nothing readable in the file: ids are hashes, values sealed.
    waitOrThrow(deposito->chiudi());
    QFile file(banco.percorso());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray grezzo = file.readAll();
    EXPECT_FALSE(grezzo.contains("studio|"));
    EXPECT_FALSE(grezzo.contains("stage"));
}

TEST(DepositoLocale, OperationsNeedAnOpenStore)
{
    BancoDeposito banco;
    auto deposito = banco.nuovo();
    const DepositoChiuso errore = fallimentoDi<DepositoChiuso>(deposito->leggi("c", "s"));
    EXPECT_EQ(errore.motivo(), MotivoDepositoChiuso::archivioAssente);
    EXPECT_EQ(errore.messaggio(), "il deposito non è aperto: chiamare apri() prima");
    waitOrThrow(deposito->chiudi()); // closing a closed store does nothing
    waitOrThrow(deposito->apri());
    waitOrThrow(deposito->apri()); // a second open does nothing
    EXPECT_EQ(deposito->esitoMigrazioni().applicate.size(), 4);
}

} // namespace deposito_locale_test
