#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/envelopes/sessione_buste.h"

#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <mutex>

namespace sessione_buste_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kStudio = QStringLiteral("studio-1");

// A relay with no other device: wraps deposited come back on withdrawal, envelopes are queued.
struct Relay {
    std::mutex mutex;
    Json epocaCorrente = 4;
    Json wraps = Json::array();
    int depositi = 0;
    int ritiri = 0;
    int buste = 0;
    Json accodate = Json::array();

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (richiesta.path == "/relay/devices/keys")
            return veltest::json(200, Json{{"destinatari", Json::array()}});
        if (richiesta.path == "/relay/keys/wraps" && richiesta.method == "POST") {
            ++depositi;
            const Json corpo = veltest::corpoDi(richiesta);
            for (const auto& wrap : corpo["wraps"])
                wraps.push_back(Json{{"scope", corpo["scope"]}, {"scope_ref", corpo["scope_ref"]},
                                     {"epoca", corpo["epoca"]}, {"wrapped", wrap["wrapped"]},
                                     {"device_id", wrap["device_id"]}});
            return veltest::json(200, Json{{"depositati", Json::array()}});
        }
        if (richiesta.path == "/relay/keys/wraps") {
            ++ritiri;
            return veltest::json(200, Json{{"wraps", wraps}, {"epoca_corrente", epocaCorrente}});
        }
        if (richiesta.path == "/relay/envelopes" && richiesta.method == "POST") {
            ++buste;
            Json busta = veltest::corpoDi(richiesta);
            busta["env_id"] = "env-" + std::to_string(buste);
            busta["seq"] = buste;
            busta["sender_device"] = busta["from_device"];
            accodate.push_back(std::move(busta));
            return veltest::json(200, Json{{"env_id", "env-" + std::to_string(buste)}});
        }
        return veltest::json(404, Json{{"error", "rotta"}});
    }
};

struct Banco {
    Relay relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    veltest::ScrignoDiProva scrigno;
    SessioneBuste sessione{veltest::clientVerso(server.origin()), scrigno};

    EsitoScrittura manda(const QString& conv)
    {
        return veltest::waitOrThrow(sessione.manda({}, {}, Json{{"testo", "ciao"}}, conv, GenereBusta::testo, kStudio));
    }
};

} // namespace

TEST(SessioneBuste, FirstSendMintsTheConversationKeyAndLaterSendsReuseIt)
{
    Banco banco;
    EXPECT_EQ(banco.manda(QStringLiteral("conv-a")).idBusta, QStringLiteral("env-1"));
    EXPECT_EQ(banco.sessione.epocaCorrente(), 4);
    EXPECT_EQ(banco.manda(QStringLiteral(" conv-a ")).idBusta, QStringLiteral("env-2"));
    EXPECT_EQ(banco.relay.depositi, 1);
    EXPECT_EQ(banco.relay.ritiri, 1);
    EXPECT_EQ(banco.sessione.anello().epoche(AmbitoChiave::conv, QStringLiteral("conv-a")), QList<qint64>{4});

    // After closing, the next send prepares again: the minted key comes back from the relay.
    banco.sessione.chiudi();
    EXPECT_EQ(banco.sessione.epocaCorrente(), -1);
    EXPECT_TRUE(banco.sessione.anello().vuoto());
    banco.manda(QStringLiteral("conv-a"));
    EXPECT_EQ(banco.relay.ritiri, 2);
    EXPECT_EQ(banco.relay.depositi, 1);
}

TEST(SessioneBuste, TwoFirstSendsAtOnceShareOneMintedKey)
{
    Banco banco;
    // Both start before either is answered.
    auto primo = banco.sessione.manda({}, {}, Json{{"testo", "uno"}}, QStringLiteral("conv-a"), GenereBusta::testo,
                                      kStudio);
    auto secondo = banco.sessione.manda({}, {}, Json{{"testo", "due"}}, QStringLiteral("conv-a"),
                                        GenereBusta::testo, kStudio);
    veltest::waitOrThrow(std::move(primo));
    veltest::waitOrThrow(std::move(secondo));
    EXPECT_EQ(banco.relay.depositi, 1);
    EXPECT_EQ(banco.relay.wraps.size(), 1u);

    // The only key the relay keeps for the conversation opens both envelopes.
    banco.sessione.chiudi();
    veltest::waitOrThrow(banco.sessione.apri(kStudio));
    const auto righe =
        veltest::waitOrThrow(banco.sessione.apriLotto(BustaInArrivo::elencoDaJson(banco.relay.accodate), kStudio));
    ASSERT_EQ(righe.size(), 2);
    for (const RigaDaBusta& riga : righe)
        EXPECT_TRUE(riga.aperta) << riga.toString().toStdString();
    // The two sends race to the relay: either may be queued first.
    QStringList testi;
    for (const RigaDaBusta& riga : righe)
        testi << QString::fromStdString(riga.contenuto.value("testo", ""));
    testi.sort();
    EXPECT_EQ(testi, (QStringList{QStringLiteral("due"), QStringLiteral("uno")}));
}

TEST(SessioneBuste, SendingFailsWhenTheRelayDeclaresNoEpochOrTheConversationIsBlank)
{
    Banco banco;
    banco.relay.epocaCorrente = nullptr;
    try {
        banco.manda(QStringLiteral("conv-a"));
        FAIL() << "sent without keys";
    } catch (const ChiaviChiuseException& e) {
        EXPECT_EQ(e.motivo(), MotivoChiaviChiuse::chiaviNonPronte);
    }
    try {
        banco.manda(QStringLiteral("  "));
        FAIL() << "sent without a conversation";
    } catch (const ChiaviChiuseException& e) {
        EXPECT_EQ(e.motivo(), MotivoChiaviChiuse::rareveDconosciuto);
    }
    EXPECT_EQ(banco.relay.buste, 0);
}

TEST(SessioneBuste, RewrapWithNoActiveDeviceSendsNothing)
{
    Banco banco;
    banco.manda(QStringLiteral("conv-a"));
    const int prima = banco.relay.depositi;
    veltest::waitOrThrow(banco.sessione.riWrappaVersoAttivi(kStudio));
    EXPECT_EQ(banco.relay.depositi, prima);
}

TEST(SessioneBuste, ClientConversationLookupFailsQuietlyWhenTheRelayCannotBeReached)
{
    veltest::ScrignoDiProva scrigno;
    SessioneBuste sessione(veltest::clientVerso(veltest::origineMuta()), scrigno);
    const QList<Json> messaggi = {Json{{"metadata", {{"client_msg_id", "m1"}}}}};
    EXPECT_TRUE(veltest::waitOrThrow(sessione.nomeDiConversazioneCliente({}, kStudio, messaggi, QStringLiteral("k")))
                    .isEmpty());
    RigaDaBusta riga;
    riga.idBusta = QStringLiteral("e");
    riga.convRef = QStringLiteral("conv-a");
    riga.idMessaggioCliente = QStringLiteral("m1");
    EXPECT_EQ(veltest::waitOrThrow(sessione.nomeDiConversazioneCliente({riga}, kStudio, messaggi, QStringLiteral("k"))),
              QStringLiteral("conv-a"));
    // Known now: no rows needed.
    EXPECT_EQ(veltest::waitOrThrow(sessione.nomeDiConversazioneCliente({}, kStudio, {}, QStringLiteral("k"))),
              QStringLiteral("conv-a"));
}

} // namespace sessione_buste_test
