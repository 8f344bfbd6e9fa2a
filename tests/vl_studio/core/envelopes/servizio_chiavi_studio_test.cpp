#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/envelopes/servizio_chiavi_studio.h"
#include "vl_studio/core/envelopes/sigilli.h"
#include "vl_studio/core/devices/sonda_stato_dispositivo.h"

#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <mutex>

namespace servizio_chiavi_studio_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kStudio = QStringLiteral("studio-1");

// A relay that lists recipients, keeps what is deposited and hands it back on withdrawal.
struct Relay {
    std::mutex mutex;
    Json destinatari = Json::array();
    Json wraps = Json::array();
    Json extra = Json::object(); // merged into the withdrawal answer
    std::vector<Json> depositi;

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (richiesta.method == "GET" && richiesta.path == "/relay/devices/keys")
            return veltest::json(200, Json{{"destinatari", destinatari}});
        if (richiesta.method == "POST" && richiesta.path == "/relay/keys/wraps") {
            const Json corpo = veltest::corpoDi(richiesta);
            depositi.push_back(corpo);
            Json depositati = Json::array();
            for (const auto& wrap : corpo["wraps"]) {
                wraps.push_back(Json{{"scope", corpo["scope"]}, {"scope_ref", corpo["scope_ref"]},
                                     {"epoca", corpo["epoca"]}, {"wrapped", wrap["wrapped"]},
                                     {"device_id", wrap["device_id"]}});
                depositati.push_back(Json{{"device_id", wrap["device_id"]}});
            }
            return veltest::json(200, Json{{"depositati", depositati}, {"rifiutati", Json::array()}});
        }
        if (richiesta.method == "GET" && richiesta.path == "/relay/keys/wraps") {
            Json risposta = extra;
            risposta["wraps"] = wraps;
            return veltest::json(200, risposta);
        }
        return veltest::json(404, Json{{"error", "rotta"}});
    }
};

struct Banco {
    Relay relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    veltest::Dispositivo io;
    veltest::Dispositivo altro;
    ServizioChiaviStudio chiavi{veltest::clientVerso(server.origin()), io.portachiavi};

    DestinatarioSigillo destinatarioDi(veltest::Dispositivo& d)
    {
        return *DestinatarioSigillo::daJson(d.comeDestinatario(kStudio));
    }
};

using veltest::attesoDa;

} // namespace

TEST(ServizioChiaviStudio, ActiveRecipientsKeepOnlyThoseWhoseKeysCheckOut)
{
    Banco banco;
    Json falso = banco.altro.comeDestinatario(kStudio);
    falso["device_id"] = "0123456789abcdef0123456789abcdef";
    banco.relay.destinatari = Json::array({banco.altro.comeDestinatario(kStudio), falso, banco.io.comeDestinatario(kStudio)});
    const DestinatariAttivi attivi = veltest::waitOrThrow(banco.chiavi.destinatariAttivi(kStudio));
    ASSERT_EQ(attivi.buoni.size(), 2);
    EXPECT_EQ(attivi.buoni[0].deviceId, banco.altro.deviceId(kStudio));
    EXPECT_EQ(attivi.scartati, QStringList{QStringLiteral("0123456789abcdef0123456789abcdef")});
    const auto viste = banco.server.seen();
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].query, "device_id=" + banco.io.deviceId(kStudio).toStdString());
}

TEST(ServizioChiaviStudio, MintedConversationKeyReachesThisDeviceOnceAndComesBackOnWithdrawal)
{
    Banco banco;
    DestinatarioSigillo ioConSpazi = banco.destinatarioDi(banco.io);
    ioConSpazi.deviceId = QStringLiteral("  ") + ioConSpazi.deviceId + QStringLiteral(" ");
    const EsitoConio conio = veltest::waitOrThrow(banco.chiavi.coniaEDeposita(
        {banco.destinatarioDi(banco.altro), ioConSpazi}, 3, QStringLiteral("conv-a"), kStudio));
    const EsitoConio solo = veltest::waitOrThrow(banco.chiavi.coniaEDeposita({}, 3, QStringLiteral("conv-b"), kStudio));

    ASSERT_EQ(banco.relay.depositi.size(), 2u);
    const Json& primo = banco.relay.depositi[0];
    EXPECT_EQ(primo["from_device"], banco.io.deviceId(kStudio).toStdString());
    EXPECT_EQ(primo["scope"], "conv");
    EXPECT_EQ(primo["scope_ref"], "conv-a");
    EXPECT_EQ(primo["epoca"], 3);
    // This device, listed with blanks around its id, is wrapped to once and not added again.
    ASSERT_EQ(primo["wraps"].size(), 2u);
    EXPECT_EQ(primo["wraps"][0]["device_id"], banco.altro.deviceId(kStudio).toStdString());
    EXPECT_EQ(QString::fromStdString(primo["wraps"][1]["device_id"].get<std::string>()).trimmed(), banco.io.deviceId(kStudio));
    ASSERT_EQ(banco.relay.depositi[1]["wraps"].size(), 1u);
    EXPECT_EQ(banco.relay.depositi[1]["wraps"][0]["device_id"], banco.io.deviceId(kStudio).toStdString());

    auto anello = std::make_shared<PortachiaviEpoche>();
    const EsitoRitiro ritiro = veltest::waitOrThrow(banco.chiavi.ritira(kStudio, anello));
    EXPECT_EQ(ritiro.portachiavi, anello);
    // The wrap to the other device is not this device's to open.
    ASSERT_EQ(ritiro.nonAperti.size(), 1);
    EXPECT_EQ(ritiro.nonAperti[0].toString(), QStringLiteral("InvolucroNonAperto(conv|conv-a, epoca 3: involucro_di_un_altro)"));
    const auto segretoA = anello->segreto(AmbitoChiave::conv, 3, QStringLiteral("conv-a"));
    const auto segretoB = anello->segreto(AmbitoChiave::conv, 3, QStringLiteral("conv-b"));
    ASSERT_TRUE(segretoA.has_value());
    ASSERT_TRUE(segretoB.has_value());
    EXPECT_EQ(segretoA->view().toByteArray(), conio.segreto.view().toByteArray());
    EXPECT_EQ(segretoB->view().toByteArray(), solo.segreto.view().toByteArray());
    EXPECT_NE(conio.segreto.view().toByteArray(), solo.segreto.view().toByteArray());

    const EsitoRitiro ancora = veltest::waitOrThrow(banco.chiavi.ritira(kStudio, anello));
    EXPECT_EQ(ancora.nonAperti.size(), 1);
    EXPECT_EQ(anello->quanti(), 2);
}

TEST(ServizioChiaviStudio, DepositingToNobodyValidSendsNothing)
{
    Banco banco;
    DestinatarioSigillo guasto = banco.destinatarioDi(banco.altro);
    guasto.ekSig = banco.destinatarioDi(banco.io).ekSig;
    const EsitoDeposito esito = veltest::waitOrThrow(banco.chiavi.deposita(
        AmbitoChiave::studio, {guasto}, 0, kStudio, coniaSegretoDiStudio(), kStudio));
    EXPECT_TRUE(esito.depositati.isEmpty());
    EXPECT_TRUE(banco.server.seen().empty());
    const auto vuoto = attesoDa<ChiaviChiuseException>([&] {
        veltest::waitOrThrow(banco.chiavi.deposita(AmbitoChiave::studio, {}, 0, kStudio, coniaSegretoDiStudio(), kStudio));
    });
    EXPECT_EQ(vuoto.motivo(), MotivoChiaviChiuse::rosterSenzaChiaviPubbliche);
    const auto senzaStudio = attesoDa<ChiaviChiuseException>([&] { veltest::waitOrThrow(banco.chiavi.me(QStringLiteral(" "))); });
    EXPECT_EQ(senzaStudio.toString(), QStringLiteral("ChiaviChiuseException(rareveDconosciuto)"));
}

TEST(ServizioChiaviStudio, WithdrawalReportsMismatchedWrapsCurrentAndMissingEpochs)
{
    Banco banco;
    const QString mio = banco.io.deviceId(kStudio);
    const QString pubblica = banco.destinatarioDi(banco.io).ekPub;
    const QString studioEpoca1 = veltest::waitOrThrow(
        sigillaVersoDispositivo(AmbitoChiave::studio, mio, pubblica, 1, kStudio, coniaSegretoDiStudio()));
    const QString epoca4 = veltest::waitOrThrow(
        sigillaVersoDispositivo(AmbitoChiave::conv, mio, pubblica, 4, QStringLiteral("c"), coniaSegretoDiStudio()));
    banco.relay.wraps = Json::array({
        Json{{"scope", " STUDIO "}, {"scope_ref", kStudio.toStdString()}, {"epoca", 1}, {"wrapped", studioEpoca1.toStdString()}, {"device_id", ""}},
        Json{{"scope", "conv"}, {"scope_ref", "c"}, {"epoca", 5}, {"wrapped", epoca4.toStdString()}},
        Json{{"scope", "studio"}, {"scope_ref", "c"}, {"epoca", 4}, {"wrapped", epoca4.toStdString()}},
        Json{{"scope", "conv"}, {"scope_ref", "c"}, {"epoca", 6}, {"wrapped", "AAAA"}},
        Json{{"scope", "altro"}, {"scope_ref", "c"}, {"epoca", 1}, {"wrapped", "x"}},
        Json{{"scope", "conv"}, {"scope_ref", ""}, {"epoca", 1}, {"wrapped", "x"}},
        Json{{"scope", "conv"}, {"scope_ref", "c"}, {"epoca", -1}, {"wrapped", "x"}},
    });
    banco.relay.extra = Json{{"epoche", Json::array({Json{{"epoca", 2}}, Json{{"epoca", 1}}, Json{{"epoca", "3"}}})},
                             {"epoca_corrente", 7.9}};
    const EsitoRitiro ritiro = veltest::waitOrThrow(banco.chiavi.ritira(kStudio));
    EXPECT_EQ(ritiro.epocaCorrente, 7);
    EXPECT_EQ(ritiro.epocheMancanti, QList<qint64>{2});
    QStringList motivi;
    for (const auto& non : ritiro.nonAperti)
        motivi << non.motivo;
    EXPECT_EQ(motivi, (QStringList{QStringLiteral("epoca_dei_byte_diversa"), QStringLiteral("ambito_dei_byte_diverso"),
                                   QStringLiteral("troppo_corto")}));
    EXPECT_TRUE(ritiro.portachiavi->segreto(AmbitoChiave::studio, 1, kStudio).has_value());

    banco.relay.extra = Json::object();
    EXPECT_EQ(veltest::waitOrThrow(banco.chiavi.ritira(kStudio)).epocaCorrente, -1);
}

TEST(ServizioChiaviStudio, RefusalsMapToClosedOrRefusedFailures)
{
    struct Caso {
        veltest::FakeAnswer risposta;
        QString atteso;
    };
    const Caso casi[] = {
        {veltest::json(503, Json{{"error", "chiavi_non_pronte"}}), QStringLiteral("ChiaviChiuseException(chiaviNonPronte)")},
        {veltest::json(503, Json{{"error", "roster_non_pronto"}}), QStringLiteral("ChiaviChiuseException(rosterNonPronto)")},
        {veltest::json(503, Json{{"error", "coda_non_pronta"}}), QStringLiteral("ChiaviRifiutoException(coda_non_pronta, stato: 503)")},
        {veltest::json(403, Json{{"error", "dispositivo_revocato"}}),
         QStringLiteral("ChiaviChiuseException(dispositivoNonAttivo: dispositivo_revocato)")},
        {veltest::json(500, Json{{"error", "boom"}}), QStringLiteral("ChiaviRifiutoException(boom, stato: 500)")},
        {veltest::answer(500, "[1,2]"), QStringLiteral("ChiaviRifiutoException(errore_sconosciuto, stato: 500)")},
    };
    for (const Caso& caso : casi) {
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return caso.risposta; });
        veltest::Dispositivo io;
        ServizioChiaviStudio chiavi(veltest::clientVerso(server.origin()), io.portachiavi);
        QString visto;
        try {
            veltest::waitOrThrow(chiavi.ritira(kStudio));
        } catch (const ChiaviChiuseException& e) {
            visto = e.toString();
        } catch (const ChiaviRifiutoException& e) {
            visto = e.toString();
        }
        EXPECT_EQ(visto, caso.atteso);
        EXPECT_EQ(server.seen().at(0).path, "/relay/keys/wraps");
    }
    veltest::Dispositivo io;
    ServizioChiaviStudio muto(veltest::clientVerso(veltest::origineMuta()), io.portachiavi);
    EXPECT_EQ(attesoDa<ChiaviRifiutoException>([&] { veltest::waitOrThrow(muto.destinatariAttivi(kStudio)); }).toString(),
              QStringLiteral("ChiaviRifiutoException(rete_non_disponibile, stato: 0)"));
    veltest::Dispositivo chiuso;
    chiuso.scrigno.rifiutaLettura = true;
    ServizioChiaviStudio senzaScrigno(veltest::clientVerso(veltest::origineMuta()), chiuso.portachiavi);
    EXPECT_EQ(attesoDa<ChiaviChiuseException>([&] { veltest::waitOrThrow(senzaScrigno.ritira(kStudio)); }).motivo(),
              MotivoChiaviChiuse::scrignoAssente);
}

TEST(SondaStatoDispositivo, TellsThisDevicesStateFromTheRecipientsAnswer)
{
    struct Caso {
        veltest::FakeAnswer risposta;
        StatoDiQui atteso;
    };
    const Caso casi[] = {
        {veltest::json(200, Json{{"destinatari", Json::array()}}), StatoDiQui::attivo},
        {veltest::json(403, Json{{"error", "dispositivo_non_attivo"}}), StatoDiQui::inAttesa},
        {veltest::json(403, Json{{"error", "dispositivo_revocato"}}), StatoDiQui::revocato},
        {veltest::json(404, Json{{"error", "dispositivo_sconosciuto"}}), StatoDiQui::sconosciuto},
        {veltest::json(500, Json{{"error", "boom"}}), StatoDiQui::nonSiSa},
    };
    for (const Caso& caso : casi) {
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return caso.risposta; });
        HttpTrasportoChiavi trasporto(veltest::clientVerso(server.origin()));
        EXPECT_EQ(veltest::waitOrThrow(SondaStatoDispositivo(trasporto).guarda(QStringLiteral(" d1 "))), caso.atteso);
        EXPECT_EQ(server.seen().at(0).query, "device_id=d1");
    }
    HttpTrasportoChiavi muto(veltest::clientVerso(veltest::origineMuta()));
    SondaStatoDispositivo sonda(muto);
    EXPECT_EQ(veltest::waitOrThrow(sonda.guarda(QStringLiteral("d1"))), StatoDiQui::nonSiSa);
    EXPECT_EQ(veltest::waitOrThrow(sonda.guarda(QStringLiteral("  "))), StatoDiQui::nonSiSa);
}

} // namespace servizio_chiavi_studio_test
