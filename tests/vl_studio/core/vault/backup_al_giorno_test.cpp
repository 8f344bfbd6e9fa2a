#include "vl_studio/core/vault/backup_al_giorno.h"
#include "vl_studio/core/vault/stato_backup.h"

#include "platform/async/delay.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace backup_al_giorno_test {

constexpr qint64 kOra = 3600LL * 1000;
const QDateTime kAdesso = QDateTime::fromMSecsSinceEpoch(1700000000000);

vl::ModificheStato modifiche(std::function<void(vl::ModificheStato&)> imposta)
{
    vl::ModificheStato m;
    imposta(m);
    return m;
}

TEST(StatoBackup, StoredStateReadsBackAndWrongTypesReadAsDefault)
{
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    vl::ArchivioStatoBackup archivio(*store);
    EXPECT_EQ(veltest::waitOrThrow(archivio.leggi()), vl::StatoBackup{});

    vl::StatoBackup stato;
    stato.serieAlta = 4;
    stato.ultimoQualsiasiMs = 1700000000000;
    stato.esitiPerDestinazione = {{"drive", "settings.backup_reason_network"}};
    stato.ultimeMancanze = {"cache_non_aperta"};
    stato.ultimoErrore = QString::fromLatin1(vl::kErroreNessunaDestinazione);
    veltest::waitOrThrow(archivio.scrivi(stato));
    EXPECT_EQ(veltest::waitOrThrow(archivio.leggi()), stato);
    const std::optional<QString> testo = veltest::waitOrThrow(store->read(vl::kChiaveStatoBackup));
    ASSERT_TRUE(testo);
    EXPECT_TRUE(testo->startsWith(R"({"serie_alta":4,"ultimo_completo_ms":null,)"));

    for (const char* guasto : {R"({"serie_alta":"7"})", R"({"ultima_prova_riuscita":1})", "non json", "[1,2]"}) {
        veltest::waitOrThrow(store->write(vl::kChiaveStatoBackup, QString::fromLatin1(guasto)));
        EXPECT_EQ(veltest::waitOrThrow(archivio.leggi()), vl::StatoBackup{}) << guasto;
    }
}

TEST(StatoBackup, UpdatesNeverClearTimesNorLowerTheSeries)
{
    vl::StatoBackup base;
    base.serieAlta = 5;
    base.ultimoCloudMs = 100;
    base.ultimoErrore = QStringLiteral("vecchio");
    base.codiceMostrato = true;

    const vl::StatoBackup basso = base.copiaCon(modifiche([](vl::ModificheStato& m) { m.serieAlta = 3; }));
    EXPECT_EQ(basso.serieAlta, 5);
    EXPECT_EQ(basso.ultimoCloudMs, 100);
    EXPECT_TRUE(basso.codiceMostrato);

    const vl::StatoBackup azzerato = base.copiaCon(modifiche([](vl::ModificheStato& m) {
        m.serieAlta = 6;
        m.ultimoErrore = QStringLiteral("nuovo");
        m.azzeraErrore = true;
    }));
    EXPECT_EQ(azzerato.serieAlta, 6);
    EXPECT_FALSE(azzerato.ultimoErrore.has_value());
    EXPECT_EQ(base.copiaCon(modifiche([](vl::ModificheStato& m) { m.ultimoErrore = QStringLiteral("nuovo"); })).ultimoErrore, QStringLiteral("nuovo"));
}

TEST(BackupAlGiorno, DueOnlyADayAfterTheLastSnapshotUnlessACloudCopyFailed)
{
    struct Caso {
        std::optional<qint64> fa;
        bool ritenta;
        bool dovuto;
    } casi[] = {
        {std::nullopt, false, true},
        {23 * kOra, false, false},
        {23 * kOra, true, true},
        {24 * kOra, false, true},
        {-2 * kOra, false, false},
        {-2 * kOra, true, false},
    };
    for (const Caso& c : casi) {
        std::optional<qint64> ultimo;
        if (c.fa)
            ultimo = kAdesso.toMSecsSinceEpoch() - *c.fa;
        EXPECT_EQ(vl::toccaIlBackupAlGiorno(kAdesso, c.ritenta, ultimo), c.dovuto) << c.fa.value_or(-1) << c.ritenta;
    }
    vl::StatoBackup stato;
    stato.esitiPerDestinazione = {{"file", "settings.backup_reason_error"}, {"drive", "settings.backup_reason_ok"}};
    EXPECT_FALSE(vl::cloudDaRiprovare(stato));
    stato.esitiPerDestinazione.insert("drive", "settings.backup_reason_network");
    EXPECT_TRUE(vl::cloudDaRiprovare(stato));
}

TEST(BackupAlGiorno, ThePrincipalDeviceIsLeftTheBackupWhileItIsSeenAndCloudIsFresh)
{
    const qint64 adesso = kAdesso.toMSecsSinceEpoch();
    struct Caso {
        vl::RispostaPrincipale r;
        bool tocca;
    } casi[] = {
        {{false, false, std::nullopt, std::nullopt}, true},
        {{true, true, adesso, adesso}, true},
        {{true, false, adesso - 48 * kOra, adesso - 47 * kOra}, false},
        {{true, false, adesso - 48 * kOra, adesso - 48 * kOra}, true},
        {{true, false, adesso - 48 * kOra, std::nullopt}, false},
        {{true, false, adesso - 7 * 24 * kOra, std::nullopt}, true},
        {{true, false, std::nullopt, adesso - kOra}, true},
        {{true, false, adesso + kOra, std::nullopt}, false},
        {{true, false, adesso, 0}, true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(vl::toccaAQuestoDispositivo(c.r, kAdesso), c.tocca) << c.r.vistoMs.value_or(-1);
}

struct BancoGiorno {
    vl::StatoBackup stato;
    int pronte = 1;
    std::optional<bool> toccaAMe;
    bool rompiEsegui = false;
    int esecuzioni = 0;
    QDateTime ora = kAdesso;
    std::unique_ptr<vl::BackupAlGiorno> giorno;

    BancoGiorno()
    {
        vl::DipendenzeBackupAlGiorno dip;
        dip.leggiStato = [this]() -> QCoro::Task<vl::StatoBackup> { co_return stato; };
        dip.esegui = [this]() -> QCoro::Task<> {
            ++esecuzioni;
            if (rompiEsegui)
                throw std::runtime_error("destinazione sparita");
            vl::ModificheStato m;
            m.ultimoQualsiasiMs = ora.toMSecsSinceEpoch();
            stato = stato.copiaCon(m);
            co_return;
        };
        dip.destinazioniPronte = [this]() -> QCoro::Task<int> { co_return pronte; };
        dip.toccaAMe = [this]() -> QCoro::Task<bool> { co_return toccaAMe.value_or(true); };
        dip.adesso = [this]() { return ora; };
        giorno = std::make_unique<vl::BackupAlGiorno>(dip);
    }
    void controlla() { veltest::waitOrThrow(giorno->seTocca()); }
};

TEST(BackupAlGiorno, RunsOnlyWhenDueAndRecordsItsAttempt)
{
    BancoGiorno banco;
    banco.stato.ultimoQualsiasiMs = kAdesso.toMSecsSinceEpoch() - 23 * kOra;
    banco.controlla();
    EXPECT_EQ(banco.esecuzioni, 0);
    EXPECT_FALSE(banco.giorno->ultimoTentativo().has_value());

    banco.ora = kAdesso.addMSecs(2 * kOra);
    banco.pronte = 0;
    banco.controlla();
    EXPECT_EQ(banco.esecuzioni, 0);

    banco.pronte = 2;
    banco.controlla();
    EXPECT_EQ(banco.esecuzioni, 1);
    EXPECT_EQ(banco.giorno->ultimoTentativo(), banco.ora);
    EXPECT_EQ(banco.stato.ultimoQualsiasiMs, banco.ora.toMSecsSinceEpoch());
    EXPECT_FALSE(banco.giorno->inCorso());

    // Within an hour of the attempt, in either direction, nothing is even read.
    banco.stato.ultimoQualsiasiMs.reset();
    for (qint64 spostamento : {30 * 60 * 1000LL, -30 * 60 * 1000LL}) {
        banco.ora = banco.giorno->ultimoTentativo()->addMSecs(spostamento);
        banco.controlla();
        EXPECT_EQ(banco.esecuzioni, 1);
    }
}

TEST(BackupAlGiorno, AnotherPrincipalOrAFailureStopsTheRunQuietly)
{
    BancoGiorno banco;
    banco.toccaAMe = false;
    banco.controlla();
    EXPECT_EQ(banco.esecuzioni, 0);
    EXPECT_TRUE(banco.giorno->ultimoTentativo().has_value());

    BancoGiorno rotto;
    rotto.rompiEsegui = true;
    EXPECT_NO_THROW(rotto.controlla());
    EXPECT_EQ(rotto.esecuzioni, 1);
    EXPECT_FALSE(rotto.giorno->inCorso());
}

TEST(BackupAlGiorno, ASecondCheckWhileOneRunsReturnsAtOnce)
{
    vl::DipendenzeBackupAlGiorno dip;
    dip.leggiStato = []() -> QCoro::Task<vl::StatoBackup> { co_return vl::StatoBackup{}; };
    dip.destinazioniPronte = []() -> QCoro::Task<int> { co_return 1; };
    auto esecuzioni = std::make_shared<int>(0);
    dip.esegui = [esecuzioni]() -> QCoro::Task<> {
        ++*esecuzioni;
        co_await velplat::delay(std::chrono::milliseconds(50));
    };
    vl::BackupAlGiorno giorno(dip);
    std::function<void()> avvia = giorno.avviatore();
    avvia();
    EXPECT_TRUE(giorno.inCorso());
    veltest::waitOrThrow(giorno.seTocca());
    EXPECT_EQ(*esecuzioni, 1);
    EXPECT_TRUE(veltest::waitUntil([&] { return !giorno.inCorso(); }));
    EXPECT_EQ(*esecuzioni, 1);
}

} // namespace backup_al_giorno_test
