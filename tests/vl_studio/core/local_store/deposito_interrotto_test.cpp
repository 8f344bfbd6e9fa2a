#include "deposito_test_support.h"

#include "vl_studio/core/local_store/liste_salvate.h"

#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace deposito_interrotto_test {

using namespace vl;
using veltest::BancoDeposito;
using veltest::waitOrThrow;

TEST(DepositoInterrotto, KilledMidTransactionLosesNothingCommitted)
{
    const QString aiuto = QCoreApplication::applicationDirPath() + "/deposito_interrotto_aiuto";
    ASSERT_TRUE(QFileInfo(aiuto).isExecutable()) << aiuto.toStdString();
    BancoDeposito banco;
    const QString madre = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    banco.madre(madre);
    constexpr int kListe = 20;

    QProcess figlio;
    figlio.setProcessChannelMode(QProcess::SeparateChannels);
    figlio.start(aiuto, {banco.radice.path(), madre, QString::number(kListe)});
    ASSERT_TRUE(figlio.waitForStarted(30000));
    QByteArray uscita;
    const bool pronto = veltest::waitUntil(
        [&] {
            uscita += figlio.readAllStandardOutput();
            return uscita.contains("in_transazione") || figlio.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(pronto && uscita.contains("in_transazione")) << uscita.toStdString() << figlio.readAllStandardError().toStdString();
    figlio.kill(); // SIGKILL: no cleanup, no rollback by the child
    ASSERT_TRUE(figlio.waitForFinished(30000));
    EXPECT_EQ(figlio.exitStatus(), QProcess::CrashExit);

    auto deposito = banco.aperto();
    EXPECT_TRUE(deposito->esitoMigrazioni().applicate.isEmpty());
    ListeSalvate liste(*deposito);
    for (int i = 0; i < kListe; ++i) {
        const auto lista = waitOrThrow(liste.leggi("v", QStringLiteral("lista-%1").arg(i), "studio"));
        ASSERT_TRUE(lista) << i;
        EXPECT_EQ(*lista, nlohmann::ordered_json::array({i}));
    }
    EXPECT_EQ(veltest::contaRighe(banco.percorso(), "liste_salvate"), kListe);
    velplat::SqliteDatabase db = velplat::SqliteDatabase::open(banco.percorso(), {.create = false});
    EXPECT_EQ(db.integrityCheck(), "ok");
}

} // namespace deposito_interrotto_test
