#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"

#include "vl_studio/core/api/api_errors.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace chiamate_wa_repository_test {

namespace {

using namespace banco_chiamate;
using veltest::waitOrThrow;

TEST(ErroreChiamataWa, ReasonDetailAndCodeFromTheAnswer)
{
    struct Caso {
        const char* nome;
        std::optional<int> status;
        const char* corpo;
        MotivoNoChiamata motivo;
        const char* dettaglio;
        int codice;
    } casi[] = {
        // A missing number drops the back end's detail and code.
        {"409 non collegato", 409, R"({"error":"whatsapp_non_collegato","detail":"x","code":7})",
         MotivoNoChiamata::nonCollegato, "", 0},
        {"409 other error", 409, R"({"error":"altro_conflitto"})", MotivoNoChiamata::altro, "HTTP 409", 0},
        {"422 any error", 422, R"({"error":"qualsiasi","detail":"Numero non abilitato","code":131})",
         MotivoNoChiamata::metaRifiuta, "Numero non abilitato", 131},
        {"500 meta_rifiuta", 500, R"({"error":"meta_rifiuta","detail":"no"})", MotivoNoChiamata::metaRifiuta, "no", 0},
        {"500 empty body", 500, "null", MotivoNoChiamata::altro, "HTTP 500", 0},
        {"500 with detail", 500, R"({"detail":"rotto","code":12.7})", MotivoNoChiamata::altro, "rotto", 12},
        {"code as text", 500, R"({"detail":"d","code":"12"})", MotivoNoChiamata::altro, "d", 0},
        {"no answer", std::nullopt, "null", MotivoNoChiamata::altro, "", 0},
        {"body not a map", 503, R"(["x"])", MotivoNoChiamata::altro, "HTTP 503", 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const ErroreChiamataWa errore = ErroreChiamataWa::daRisposta(caso.status, Json::parse(caso.corpo));
        EXPECT_EQ(errore.motivo(), caso.motivo);
        EXPECT_EQ(errore.dettaglio(), QString::fromUtf8(caso.dettaglio));
        EXPECT_EQ(errore.codice(), caso.codice);
    }
    EXPECT_STREQ(ErroreChiamataWa(MotivoNoChiamata::metaRifiuta).what(), "ErroreChiamataWa(metaRifiuta)");
}

TEST(ErroreChiamataWa, MetaAnswerJoinsTheTrimmedDetailAndTheCode)
{
    EXPECT_EQ(ErroreChiamataWa(MotivoNoChiamata::metaRifiuta, QStringLiteral("  rifiutata  "), 131).rispostaMeta(),
              QStringLiteral("rifiutata #131"));
    EXPECT_EQ(ErroreChiamataWa(MotivoNoChiamata::altro, QStringLiteral("solo"), 0).rispostaMeta(), QStringLiteral("solo"));
    EXPECT_EQ(ErroreChiamataWa(MotivoNoChiamata::altro, QString(), 9).rispostaMeta(), QStringLiteral("#9"));
    EXPECT_TRUE(ErroreChiamataWa(MotivoNoChiamata::altro, QStringLiteral("  "), 0).rispostaMeta().isEmpty());
}

TEST(DatiChiamateWa, RecordsReadTolerantly)
{
    const PermessoChiamata vuoto = PermessoChiamata::fromJson(Json::object());
    EXPECT_EQ(vuoto.stato, QStringLiteral("no_permission"));
    EXPECT_FALSE(vuoto.puoChiamare);
    EXPECT_TRUE(vuoto.puoChiedere);
    EXPECT_FALSE(vuoto.scade.has_value());

    const PermessoChiamata temporaneo = PermessoChiamata::fromJson(Json::parse(
        R"({"stato":"temporary","puo_chiamare":true,"puo_chiedere":false,"scade":"2025-03-05T10:00:00Z"})"));
    EXPECT_TRUE(temporaneo.puoChiamare);
    EXPECT_FALSE(temporaneo.puoChiedere);
    ASSERT_TRUE(temporaneo.scade.has_value());
    EXPECT_EQ(temporaneo.scade->toUTC(), QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC));
    // Only an exact true calls; anything but an exact false may ask.
    const PermessoChiamata testuale =
        PermessoChiamata::fromJson(Json::parse(R"({"puo_chiamare":"true","puo_chiedere":0,"scade":"presto"})"));
    EXPECT_FALSE(testuale.puoChiamare);
    EXPECT_TRUE(testuale.puoChiedere);
    EXPECT_FALSE(testuale.scade.has_value());

    const DettaglioChiamata annidato = DettaglioChiamata::fromJson(Json::parse(
        R"({"ok":true,"chiamata":{"wa_user_id":393331112233,"direzione":"entrata","stato":"squilla","sdp_offerta":""}})"));
    EXPECT_EQ(annidato.waUserId, QStringLiteral("393331112233"));
    EXPECT_EQ(annidato.stato, QStringLiteral("squilla"));
    EXPECT_FALSE(annidato.sdpOfferta.has_value());
    const DettaglioChiamata piatto =
        DettaglioChiamata::fromJson(Json::parse(R"({"chiamata":"x","stato":"in_corso","sdp_offerta":"v=0"})"));
    EXPECT_EQ(piatto.stato, QStringLiteral("in_corso"));
    EXPECT_EQ(piatto.sdpOfferta, QStringLiteral("v=0"));

    const ImpostazioniChiamate spente = ImpostazioniChiamate::fromJson(
        Json::parse(R"({"attive":1,"errore_accensione":{"detail":" Numero non idoneo ","codice":138}})"));
    EXPECT_FALSE(spente.attive);
    EXPECT_EQ(spente.erroreAccensione, QStringLiteral("Numero non idoneo #138"));
    EXPECT_FALSE(ImpostazioniChiamate::fromJson(Json::parse(R"({"attive":true,"errore_accensione":{"codice":0}})"))
                     .erroreAccensione.has_value());
    EXPECT_FALSE(ImpostazioniChiamate::fromJson(Json::parse(R"({"errore_accensione":"testo"})")).erroreAccensione);
}

class RepositoryTest : public testing::Test {
protected:
    Banco banco;
    std::shared_ptr<ChiamateWaRepository> repo = banco.container->read(chiamateWaRepositoryProvider);
};

TEST_F(RepositoryTest, PlacesACallWithTheOfferAndReturnsItsId)
{
    EXPECT_EQ(waitOrThrow(repo->avvia(QStringLiteral("393331112233"), kOfferta)), QStringLiteral("c-out-1"));
    const auto viste = banco.server.viste("POST", "/dash/chat/wa-call/avvia");
    ASSERT_EQ(viste.size(), 1u);
    const Json corpo = Json::parse(viste.front().body);
    EXPECT_EQ(corpo["wa_user_id"], "393331112233");
    EXPECT_EQ(corpo["sdp"], kOfferta.toStdString());

    // A placed call without an id is no call.
    banco.server.rispondi("POST", "/dash/chat/wa-call/avvia", 200, R"({"ok":true,"call_id":""})");
    const auto senzaId = veltest::attesoDa<ErroreChiamataWa>(
        [&] { waitOrThrow(repo->avvia(QStringLiteral("393331112233"), kOfferta)); });
    EXPECT_EQ(senzaId.motivo(), MotivoNoChiamata::altro);
    EXPECT_TRUE(senzaId.dettaglio().isEmpty());
}

TEST_F(RepositoryTest, RefusalsBecomeCallErrorsAndOddAnswersPassThrough)
{
    banco.server.rispondi("POST", "/dash/chat/wa-call/avvia", 409,
                          R"({"error":"whatsapp_non_collegato","detail":"nessun numero","code":5})");
    const auto rifiuto = veltest::attesoDa<ErroreChiamataWa>(
        [&] { waitOrThrow(repo->avvia(QStringLiteral("393331112233"), kOfferta)); });
    EXPECT_EQ(rifiuto.motivo(), MotivoNoChiamata::nonCollegato);
    EXPECT_TRUE(rifiuto.rispostaMeta().isEmpty());

    banco.server.rispondi("GET", "/dash/chat/wa-call-impostazioni", 200, R"([1,2])");
    EXPECT_THROW(waitOrThrow(repo->impostazioni()), vl::ApiTypeError);
}

TEST_F(RepositoryTest, EveryRouteWithItsBodyAndTheCallIdEncoded)
{
    const QString id = QStringLiteral("wa/cid#1");
    waitOrThrow(repo->rispondi(id, kRisposta));
    waitOrThrow(repo->chiudi(id));
    waitOrThrow(repo->rifiuta(id));
    waitOrThrow(repo->chiediPermesso(QStringLiteral("393331112233")));
    banco.server.rispondi("GET", "/dash/chat/wa-call/permesso", 200,
                          R"({"stato":"permanent","puo_chiamare":true})");
    EXPECT_TRUE(waitOrThrow(repo->permesso(QStringLiteral("393331112233"))).puoChiamare);
    banco.server.rispondi("POST", "/dash/chat/wa-call-impostazioni/attiva", 200, R"({"attive":true})");
    EXPECT_TRUE(waitOrThrow(repo->attiva()).attive);

    const auto seen = banco.server.server.seen();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].target, "/dash/chat/wa-call/wa%2Fcid%231/rispondi");
    EXPECT_EQ(Json::parse(seen[0].body), Json({{"sdp", kRisposta.toStdString()}}));
    EXPECT_EQ(seen[1].target, "/dash/chat/wa-call/wa%2Fcid%231/chiudi");
    EXPECT_EQ(seen[2].target, "/dash/chat/wa-call/wa%2Fcid%231/rifiuta");
    EXPECT_EQ(seen[3].path, "/dash/chat/wa-call/chiedi-permesso");
    EXPECT_EQ(Json::parse(seen[3].body), Json({{"wa_user_id", "393331112233"}}));
    EXPECT_EQ(seen[4].query, "wa_user_id=393331112233");
    EXPECT_EQ(seen[5].method, "POST");
}

TEST(RepositoryOffline, NoAnswerIsAnOtherFailureWithoutDetail)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = QStringLiteral("http://127.0.0.1:9");
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("tok"), QStringLiteral("s"), QStringLiteral("admin"));
    ChiamateWaRepository repo(client);
    const auto errore = veltest::attesoDa<ErroreChiamataWa>([&] { waitOrThrow(repo.dettaglio(QStringLiteral("c1"))); });
    EXPECT_EQ(errore.motivo(), MotivoNoChiamata::altro);
    EXPECT_TRUE(errore.dettaglio().isEmpty());
}

} // namespace
} // namespace chiamate_wa_repository_test
