#include "vl_studio/core/envelopes/condanna_blob.h"
#include "vl_studio/core/envelopes/conferma_buste.h"
#include "vl_studio/core/envelopes/durata_buste.h"
#include "vl_studio/core/envelopes/memoria_buste.h"
#include "vl_studio/core/envelopes/rubrica_conversazioni.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <QSet>

namespace memoria_conferma_buste_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

RigaDaBusta riga(QString id, qint64 seq, bool aperta = true, QString blob = {}, QString conv = QStringLiteral("c"))
{
    RigaDaBusta r;
    r.idBusta = std::move(id);
    r.seq = seq;
    r.convRef = std::move(conv);
    r.aperta = aperta;
    if (aperta)
        r.contenuto = blob.isNull() ? Json{{"testo", "x"}} : Json{{"media", {{"blob_ref", blob.toStdString()}}}};
    else
        r.motivo = QStringLiteral("chiave_epoca_mancante");
    return r;
}

// A store that can be made to refuse and remembers what it took.
struct DepositoFinto final : DepositoRigheBuste {
    bool rifiuta = false;
    QList<RigaDaBusta> presi;

    QCoro::Task<> deposita(QList<RigaDaBusta> righe, QString) override
    {
        if (rifiuta)
            throw std::runtime_error("disco pieno");
        presi += righe;
        co_return;
    }
    QCoro::Task<QList<RigaDaBusta>> idrata(QString) override { co_return presi; }
};

DurataBuste durataSu(std::shared_ptr<DepositoFinto> deposito, int* aperture = nullptr)
{
    return DurataBuste([deposito, aperture]() -> QCoro::Task<std::shared_ptr<DepositoRigheBuste>> {
        if (aperture)
            ++*aperture;
        co_return deposito;
    });
}

QStringList ids(const QList<RigaDaBusta>& righe)
{
    QStringList out;
    for (const auto& r : righe)
        out << r.idBusta;
    return out;
}

} // namespace

TEST(MemoriaBuste, OpenedRowIsNeverReplacedByAClosedOne)
{
    MemoriaBuste memoria;
    EXPECT_EQ(memoria.deposita({riga("a", 5), riga("b", 3, false, {}, QStringLiteral(" d "))}),
              (QSet<QString>{QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_TRUE(memoria.deposita({riga("a", 5, false)}).isEmpty());
    memoria.deposita({riga("b", 3, true, {}, QStringLiteral(" d "))});
    const QList<RigaDaBusta> tutte = memoria.tutte();
    EXPECT_EQ(ids(tutte), (QStringList{"b", "a"}));
    EXPECT_TRUE(tutte[0].aperta);
    EXPECT_TRUE(tutte[1].aperta);
    EXPECT_EQ(memoria.seqMassima(), 5);
    EXPECT_EQ(ids(memoria.diConversazione(QStringLiteral(" c "))), QStringList{"a"});
    EXPECT_TRUE(memoria.diConversazione(QStringLiteral("  ")).isEmpty());
    memoria.svuota();
    EXPECT_EQ(memoria.seqMassima(), -1);
    EXPECT_TRUE(memoria.tutte().isEmpty());
}

TEST(ConfermaBuste, ConfirmationStopsBeforeMediaNotYetSafe)
{
    QSet<QString> inCache;
    int domande = 0;
    ConfermaBuste conferma(nullptr, QStringLiteral("s"), [&](QString ref) -> QCoro::Task<bool> {
        ++domande;
        co_return inCache.contains(ref);
    });
    const QList<RigaDaBusta> righe = {riga("5", 5), riga("6", 6, true, QStringLiteral("blob-6")), riga("7", 7),
                                      riga("8", 8, false)};
    EXPECT_EQ(veltest::waitOrThrow(conferma.finoDove(4, righe)), std::optional<qint64>(5));
    EXPECT_EQ(veltest::waitOrThrow(conferma.finoDove(5, righe)), std::nullopt);
    inCache.insert(QStringLiteral("blob-6"));
    EXPECT_EQ(veltest::waitOrThrow(conferma.finoDove(4, righe)), std::optional<qint64>(8));
    EXPECT_EQ(veltest::waitOrThrow(conferma.finoDove(10, righe)), std::nullopt);
    // A media row without a blob reference is never safe and is never asked about.
    domande = 0;
    const QList<RigaDaBusta> senzaRef = {riga("1", 1), riga("2", 2, true, QStringLiteral("  ")), riga("3", 3)};
    EXPECT_EQ(veltest::waitOrThrow(conferma.finoDove(0, senzaRef)), std::optional<qint64>(1));
    EXPECT_EQ(domande, 0);
}

TEST(DurataBuste, PendingRowsHoldTheConfirmationUntilTheStoreTakesThem)
{
    auto deposito = std::make_shared<DepositoFinto>();
    int aperture = 0;
    DurataBuste durata = durataSu(deposito, &aperture);
    EXPECT_TRUE(veltest::waitOrThrow(durata.deposita({riga("9", 9), riga("x", 10, false)}, QStringLiteral("s"))));
    EXPECT_EQ(ids(deposito->presi), QStringList{"9"});
    EXPECT_EQ(durata.limita(20), 20);

    deposito->rifiuta = true;
    EXPECT_FALSE(veltest::waitOrThrow(durata.deposita({riga("15", 15), riga("12", 12)}, QStringLiteral("s"))));
    EXPECT_EQ(durata.limita(20), 9);
    deposito->rifiuta = false;
    deposito->presi.clear();
    // An empty hand-over retries what is pending.
    EXPECT_TRUE(veltest::waitOrThrow(durata.deposita({}, QStringLiteral("s"))));
    EXPECT_EQ(ids(deposito->presi), (QStringList{"15", "12"}));
    EXPECT_EQ(durata.limita(20), 20);
    EXPECT_EQ(durata.seqMassimaDepositata(), 15);
    EXPECT_EQ(aperture, 1);

    // Pending 12 and 15 with 14 stored: below the lowest pending row.
    DurataBuste altra = durataSu(deposito);
    veltest::waitOrThrow(altra.deposita({riga("14", 14)}, QStringLiteral("s")));
    deposito->rifiuta = true;
    veltest::waitOrThrow(altra.deposita({riga("12", 12), riga("15", 15)}, QStringLiteral("s")));
    EXPECT_EQ(altra.limita(20), 11);
}

TEST(DurataBuste, WithoutAStoreNothingIsPendingAndLoadingGivesNothing)
{
    DurataBuste durata([]() -> QCoro::Task<std::shared_ptr<DepositoRigheBuste>> {
        std::shared_ptr<DepositoRigheBuste> nessuno;
        co_return nessuno;
    });
    EXPECT_TRUE(veltest::waitOrThrow(durata.deposita({riga("3", 3)}, QStringLiteral("s"))));
    EXPECT_EQ(durata.limita(7), 7);
    MemoriaBuste memoria;
    EXPECT_EQ(veltest::waitOrThrow(durata.idrata(memoria, QStringLiteral("s"))), 0);

    auto deposito = std::make_shared<DepositoFinto>();
    deposito->presi = {riga("4", 4), riga("2", 2)};
    DurataBuste piena = durataSu(deposito);
    EXPECT_EQ(veltest::waitOrThrow(piena.idrata(memoria, QStringLiteral("  "))), 0);
    EXPECT_EQ(veltest::waitOrThrow(piena.idrata(memoria, QStringLiteral("s"))), 2);
    EXPECT_EQ(memoria.seqMassima(), 4);
    EXPECT_EQ(piena.seqMassimaDepositata(), 4);
}

TEST(CondannaBlob, OnlyExpiredOrCorruptBlobsAreCondemned)
{
    CondannaBlob condanna;
    const auto guasto = [](MediaFailureKind tipo) {
        return std::make_exception_ptr(MediaClientException(tipo, QStringLiteral("X")));
    };
    EXPECT_FALSE(condanna.valuta(QStringLiteral("a"), guasto(MediaFailureKind::network)));
    EXPECT_FALSE(condanna.valuta(QStringLiteral("a"), std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_FALSE(condanna.valuta(QStringLiteral("  "), guasto(MediaFailureKind::expired)));
    EXPECT_FALSE(condanna.condannato(QStringLiteral("a")));
    EXPECT_TRUE(condanna.valuta(QStringLiteral(" a "), guasto(MediaFailureKind::expired)));
    EXPECT_TRUE(condanna.valuta(QStringLiteral("b"), guasto(MediaFailureKind::integrity)));
    EXPECT_TRUE(condanna.condannato(QStringLiteral("a")));
    EXPECT_FALSE(condanna.condannato(QStringLiteral(" a ")));
}

TEST(RubricaConversazioni, LearnsOnlyAnUnambiguousReference)
{
    const auto conId = [](QString cmid, QString conv) {
        RigaDaBusta r = riga(cmid, 1, true, {}, std::move(conv));
        r.idMessaggioCliente = QStringLiteral(" ") + cmid;
        return r;
    };
    const QList<Json> messaggi = {Json{{"metadata", {{"client_msg_id", "m1 "}}}}, Json{{"testo", "senza"}},
                                  Json{{"metadata", {{"client_msg_id", ""}}}}};
    RubricaConversazioni rubrica;
    EXPECT_TRUE(rubrica.impara({conId("m1", "conv-a")}, messaggi, QStringLiteral(" ")).convRef.isEmpty());
    EXPECT_TRUE(rubrica.impara({conId("m9", "conv-a")}, messaggi, QStringLiteral("k")).convRef.isEmpty());
    EXPECT_FALSE(rubrica.convRefDi(QStringLiteral("k")));
    EXPECT_EQ(rubrica.impara({conId("m1", "conv-a")}, messaggi, QStringLiteral("k")).convRef, QStringLiteral("conv-a"));
    // Two references for the same message: nothing new is recorded.
    const QList<Json> due = {Json{{"metadata", {{"client_msg_id", "m1"}}}}, Json{{"metadata", {{"client_msg_id", "m2"}}}}};
    EXPECT_EQ(rubrica.impara({conId("m1", "conv-b"), conId("m2", "conv-c")}, due, QStringLiteral("k")).convRef,
              QStringLiteral("conv-a"));
    EXPECT_EQ(rubrica.convRefDi(QStringLiteral("k")), std::optional<QString>(QStringLiteral("conv-a")));
    EXPECT_TRUE(rubrica.impara({conId("m1", "conv-b"), conId("m2", "conv-c")}, due, QStringLiteral("j")).convRef.isEmpty());
}

} // namespace memoria_conferma_buste_test
