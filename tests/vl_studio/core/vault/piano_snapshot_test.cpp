#include "vl_studio/core/vault/piano_snapshot.h"

#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <gtest/gtest.h>

namespace piano_snapshot_test {

using vl::TipoSnapshot;
using vl::MotivoPiano;
using vl::EsitoRollback;

const QDateTime kOra = QDateTime::fromMSecsSinceEpoch(1700000000000);
constexpr qint64 kOraMs = 3600LL * 1000;

TEST(PianoSnapshot, PlanFollowsDestinationsAndTheLastFullSnapshot)
{
    struct Caso {
        int destinazioni;
        std::optional<qint64> fa;  // how long ago the last full snapshot was received
        TipoSnapshot tipo;
        MotivoPiano motivo;
    } casi[] = {
        {0, 1 * kOraMs, TipoSnapshot::nessuno, MotivoPiano::nessunaDestinazione},
        {0, std::nullopt, TipoSnapshot::nessuno, MotivoPiano::nessunaDestinazione},
        {1, std::nullopt, TipoSnapshot::completo, MotivoPiano::primoBackup},
        {2, 6 * 24 * kOraMs + 23 * kOraMs, TipoSnapshot::incrementale, MotivoPiano::richiestaDallUtente},
        {1, 7 * 24 * kOraMs, TipoSnapshot::completo, MotivoPiano::richiestaDallUtente},
        {1, -5 * kOraMs, TipoSnapshot::incrementale, MotivoPiano::richiestaDallUtente},
    };
    for (const Caso& c : casi) {
        std::optional<QDateTime> ultimo;
        if (c.fa)
            ultimo = kOra.addMSecs(-*c.fa);
        const vl::DecisionePiano d = vl::decidiSnapshot(kOra, vl::CondizioniDispositivo{c.destinazioni}, ultimo);
        EXPECT_EQ(vl::nomeDi(d.tipo), vl::nomeDi(c.tipo)) << c.destinazioni << " " << c.fa.value_or(-1);
        EXPECT_EQ(vl::nomeDi(d.motivo), vl::nomeDi(c.motivo));
    }
    EXPECT_EQ(vl::chiaveMotivo(MotivoPiano::primoBackup), QStringLiteral("settings.backup_plan_first"));
}

TEST(PianoSnapshot, RollbackCheckRefusesAnOlderSnapshotOverANewerSeries)
{
    const vl::SerieNota ignota = vl::SerieNota::sconosciuta();
    struct Caso {
        vl::SerieNota a;
        qint64 candidata;
        vl::SerieNota b;
        EsitoRollback atteso;
    } casi[] = {
        {{false, 12}, 13, {false, 14}, EsitoRollback::arretrato},
        {{false, 12}, 14, {false, 14}, EsitoRollback::coerente},
        {{false, 12}, 12, ignota, EsitoRollback::nonVerificabile},
        {ignota, 5, {false, 9}, EsitoRollback::arretrato},
        {ignota, 5, ignota, EsitoRollback::nonVerificabile},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(vl::nomeDi(vl::verificaRollback(c.a, c.candidata, c.b)), vl::nomeDi(c.atteso)) << c.candidata;
}

TEST(PianoSnapshot, PruningKeepsOnlyTheNewestFullChain)
{
    struct Caso {
        QList<vl::VoceCatena> voci;
        QStringList via;
    } casi[] = {
        {{{"f5", 5, 0}, {"i6", 6, 5}, {"f8", 8, 0}, {"i9", 9, 8}}, {"f5", "i6"}},
        {{{"i6", 6, 5}, {"i7", 7, 5}}, {"i6", "i7"}},
        {{{"f3", 3, 0}, {"i4", 4, 3}}, {}},
        {{{"i9", 9, 8}, {"f2", 2, 0}, {"f8", 8, 0}}, {"f2"}},
        {{}, {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(vl::potatura(c.voci), c.via);
}

struct BancoPotatura {
    std::shared_ptr<veltest::DestinazioneInMemoria> d = std::make_shared<veltest::DestinazioneInMemoria>("file");
    void metti(qint64 serie, qint64 base, QStringList media, char dispositivo = '\x11',
               const char* codice = veltest::kCodice)
    {
        d->file.insert(veltest::nomeCatena(serie, dispositivo),
                       veltest::snapshotCatena(serie, base, media, dispositivo, codice));
    }
    QStringList pota(QList<velplat::SecretBytes> precedenti = {})
    {
        const QString mio = vl::esadecimaleId(QByteArray(16, '\x11'));
        vl::SnapshotMio filtro = [mio](const vl::SnapshotRemoto& s) { return s.dispositivo == mio; };
        return veltest::waitOrThrow(
            vl::potaDestinazioni({d}, veltest::chiaveDi(veltest::kCodice), precedenti, filtro));
    }
    QStringList nomi() const { return d->file.keys(); }
};

TEST(PianoSnapshot, OldChainGoesOnlyWhenTheNewOneReadsBackAndHoldsItsMedia)
{
    BancoPotatura banco;
    banco.metti(5, 0, {"a.vb"});
    banco.metti(6, 5, {"b.vb"});
    banco.metti(8, 0, {"a.vb", "b.vb"});
    banco.metti(9, 8, {"c.vb"});
    banco.metti(4, 0, {"z.vb"}, '\x33');  // another device's: never touched
    const QStringList cancellati = banco.pota();
    EXPECT_EQ(cancellati.size(), 2);
    EXPECT_TRUE(cancellati.contains("file/" + veltest::nomeCatena(5)));
    EXPECT_TRUE(cancellati.contains("file/" + veltest::nomeCatena(6)));
    EXPECT_EQ(banco.nomi(), (QStringList{veltest::nomeCatena(8), veltest::nomeCatena(9), veltest::nomeCatena(4, '\x33')}));
}

TEST(PianoSnapshot, NothingIsDeletedWhenTheChainCannotVouchForTheOldSnapshots)
{
    struct Caso {
        const char* nome;
        std::function<void(BancoPotatura&)> prepara;
    } casi[] = {
        {"old media missing from the new chain",
         [](BancoPotatura& b) {
             b.metti(5, 0, {"a.vb", "dimenticato.vb"});
             b.metti(8, 0, {"a.vb"});
         }},
        {"old snapshot under an unknown code",
         [](BancoPotatura& b) {
             b.metti(5, 0, {"a.vb"}, '\x11', veltest::kAltroCodice);
             b.metti(8, 0, {"a.vb"});
         }},
        {"newest full snapshot damaged",
         [](BancoPotatura& b) {
             b.metti(5, 0, {"a.vb"});
             b.metti(8, 0, {"a.vb"});
             QByteArray& nuovo = b.d->file[veltest::nomeCatena(8)];
             nuovo[nuovo.size() - 3] = char(nuovo[nuovo.size() - 3] ^ 0x5a);
         }},
        {"only incrementals listed",
         [](BancoPotatura& b) {
             b.metti(6, 5, {"a.vb"});
             b.metti(7, 5, {"a.vb"});
         }},
    };
    for (const Caso& c : casi) {
        BancoPotatura banco;
        c.prepara(banco);
        const QStringList prima = banco.nomi();
        EXPECT_TRUE(banco.pota().isEmpty()) << c.nome;
        EXPECT_EQ(banco.nomi(), prima) << c.nome;
    }
}

TEST(PianoSnapshot, APreviousCodeOpensTheOldChain)
{
    BancoPotatura banco;
    banco.metti(5, 0, {"a.vb"}, '\x11', veltest::kAltroCodice);
    banco.metti(8, 0, {"a.vb"});
    const QStringList cancellati = banco.pota({veltest::chiaveDi(veltest::kAltroCodice)});
    EXPECT_EQ(cancellati, QStringList{"file/" + veltest::nomeCatena(5)});
}

} // namespace piano_snapshot_test
