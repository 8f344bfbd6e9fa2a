#include "deposito_test_support.h"

#include "vl_studio/core/local_store/archivio_testi_nel_deposito.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/local_store/liste_salvate.h"
#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"

#include <gtest/gtest.h>

namespace righe_del_deposito_test {

using namespace vl;
using veltest::BancoDeposito;
using veltest::waitOrThrow;
using json = nlohmann::ordered_json;

namespace {

RigaBustaAperta riga(const QString& env, qint64 seq, const QString& conv, const QString& cmid = {},
                     json contenuto = json::object())
{
    RigaBustaAperta r;
    r.idBusta = env;
    r.seq = seq;
    r.convRef = conv;
    r.idMessaggioCliente = cmid;
    r.genere = 0;
    r.contenuto = std::move(contenuto);
    return r;
}

} // namespace

TEST(ListeSalvate, CopiesExpireAfterSevenDays)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    qint64 ora = 1'000'000'000'000;
    ListeSalvate liste(*deposito, [&ora] { return ora; });
    waitOrThrow(liste.salva("admin|a@b.it", "conversazioni", json::array({1, "due", {{"tre", 3}}}), "studio"));
    const qint64 salvata = ora;
    struct Caso {
        qint64 dopoMs;
        bool restituita;
    };
    const Caso casi[] = {{0, true}, {604'800'000, true}, {604'800'001, false}, {30LL * 86'400'000, false}};
    for (const Caso& caso : casi) {
        ora = salvata + caso.dopoMs;
        const auto letta = waitOrThrow(liste.leggi("admin|a@b.it", "conversazioni", "studio"));
        EXPECT_EQ(letta.has_value(), caso.restituita) << caso.dopoMs;
        if (letta) {
            EXPECT_EQ(*letta, json::array({1, "due", {{"tre", 3}}}));
        }
    }
}

TEST(ListeSalvate, ViewersAndStudiosAreIndependentAndSignOutEmptiesAll)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    ListeSalvate liste(*deposito);
    waitOrThrow(liste.salva("v1", "appuntamenti", json::array({1}), "s1"));
    waitOrThrow(liste.salva("v2", "appuntamenti", json::array({2}), "s1"));
    waitOrThrow(liste.salva("v1", "appuntamenti", json::array({3}), "s2"));
    EXPECT_EQ(*waitOrThrow(liste.leggi("v1", "appuntamenti", "s1")), json::array({1}));
    EXPECT_EQ(*waitOrThrow(liste.leggi("v2", "appuntamenti", "s1")), json::array({2}));
    EXPECT_EQ(*waitOrThrow(liste.leggi("v1", "appuntamenti", "s2")), json::array({3}));
    EXPECT_FALSE(waitOrThrow(liste.leggi("v1", "panoramica_eventi", "s1")));

    waitOrThrow(dimenticaListeSalvate(deposito.get()));
    EXPECT_FALSE(waitOrThrow(leggiListaSalvata(*deposito, "v1", "appuntamenti", "s1")));
    waitOrThrow(dimenticaListeSalvate(nullptr)); // no store: nothing to do, no failure
}

TEST(RigheBusteNelDeposito, StoresOpenedRowsOncePerMessageAndPrunes)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    RigheBusteNelDeposito righe(*deposito);
    RigaBustaAperta chiusa = riga("e0", 1, "conv");
    chiusa.aperta = false;
    waitOrThrow(righe.deposita({chiusa, riga("", 2, "conv"), riga("e3", 3, "  ")}, "studio"));
    EXPECT_EQ(veltest::contaRighe(banco.percorso(), "buste_righe"), 0);

    // Same client message id in two white-space forms: one stored row, the later one.
    waitOrThrow(righe.deposita({riga("e1", 1, "conv", "m1", {{"v", 1}}), riga("e2", 2, "conv", " m1 ", {{"v", 2}})},
                               "studio"));
    QList<RigaBustaAperta> tornate = waitOrThrow(righe.idrata("studio"));
    ASSERT_EQ(tornate.size(), 1);
    EXPECT_EQ(tornate.first().idBusta, "e2");
    EXPECT_EQ(tornate.first().contenuto, json({{"v", 2}}));

    QList<RigaBustaAperta> molte;
    for (int i = 0; i < kRigheBustePerConversazione + 1; ++i)
        molte.append(riga(QStringLiteral("p%1").arg(i), 100 + i, "piena"));
    waitOrThrow(righe.deposita(molte, "studio"));
    tornate = waitOrThrow(righe.idrata("studio"));
    int piena = 0;
    qint64 minima = std::numeric_limits<qint64>::max();
    for (const RigaBustaAperta& r : tornate) {
        if (r.convRef == "piena") {
            ++piena;
            minima = std::min(minima, r.seq);
        }
    }
    EXPECT_EQ(piena, kRigheBustePerConversazione);
    EXPECT_EQ(minima, 101); // the lowest sequence number went
}

TEST(ArchivioTestiNelDeposito, ArchivesFillsInAndForgetsAbsentMessages)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    ArchivioTestiNelDeposito archivio(*deposito, [] { return qint64(5); });
    json primi = json::array({{{"id", "a"}, {"content", "ciao"}},
                              {{"id", "b"}, {"content", "x"}, {"admin_content", "y"}},
                              {{"id", 7}, {"content", "numerico"}},
                              {{"id", "c"}}});
    EXPECT_EQ(waitOrThrow(archivio.unisci(primi, "studio", "messaggi")).riempite, 0);
    EXPECT_EQ(veltest::contaRighe(banco.percorso(), "testi_archivio"), 2);

    // The export lost the texts of "a" and of "b"; "c" has none archived.
    json secondi = json::array({{{"id", "a"}, {"content", ""}}, {{"id", "b"}}, {{"id", "c"}}});
    EXPECT_EQ(waitOrThrow(archivio.unisci(secondi, "studio", "messaggi")).riempite, 2);
    EXPECT_EQ(secondi[0]["content"], "ciao");
    EXPECT_EQ(secondi[1]["admin_content"], "y");
    EXPECT_FALSE(secondi[2].contains("content"));
    EXPECT_EQ(archivio.giro(), 6); // same millisecond: the next pass number

    json vuota = json::array();
    EXPECT_EQ(waitOrThrow(archivio.unisci(vuota, "studio", "messaggi")).riempite, 0);
    EXPECT_EQ(veltest::contaRighe(banco.percorso(), "testi_archivio"), 0);
}

} // namespace righe_del_deposito_test
