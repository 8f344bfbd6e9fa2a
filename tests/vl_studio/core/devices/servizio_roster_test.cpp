#include "vl_studio/core/devices/roster_eccezioni.h"
#include "vl_studio/core/devices/servizio_designazione.h"
#include "vl_studio/core/devices/servizio_roster.h"

#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

namespace servizio_roster_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kStudio = QStringLiteral("studio-1");

struct Banco {
    explicit Banco(veltest::FakeBackEnd::Responder responder)
        : server(std::move(responder))
        , client(veltest::clientVerso(server.origin()))
        , roster(client, dispositivo.portachiavi, QStringLiteral("windows"))
    {
    }

    veltest::Dispositivo dispositivo;
    veltest::FakeBackEnd server;
    std::shared_ptr<ApiClient> client;
    ServizioRoster roster;
};

Json rigaAttiva(const QString& id)
{
    return Json{{"device_id", id.toStdString()}, {"stato", "active"}};
}

using veltest::attesoDa;

} // namespace

TEST(ServizioRoster, EnrolSendsKindPlatformAndKeysToTheRelayPathAndReadsTheAnswer)
{
    Banco banco([](const veltest::SeenRequest&, int) { return veltest::answer(200, "{}"); });
    const QString mio = banco.dispositivo.deviceId(kStudio);
    const QString impronta = banco.dispositivo.identita()->impronta();
    const QString qr = caricoQr(QStringLiteral("123456"), mio, impronta, kMagicQrDispositivo, 99);
    ASSERT_FALSE(qr.isEmpty());

    struct Caso {
        const char* invito;
        Json risposta;
        StatoDispositivo stato;
        QString qr;
    };
    const Json base{{"device_id", (QStringLiteral("  ") + mio).toStdString()},
                    {"impronta", impronta.toStdString()},
                    {"codice_conferma", "123456"},
                    {"qr_scade_ms", "99"},
                    {"qr", qr.toStdString()}};
    Json attiva = base;
    attiva["stato"] = " ACTIVE ";
    Json codiceCambiato = base;
    codiceCambiato["codice_conferma"] = "123457";
    const Caso casi[] = {
        {"", attiva, StatoDispositivo::active, qr},
        {"  inv-9 ", base, StatoDispositivo::pending, qr},
        {"   ", codiceCambiato, StatoDispositivo::pending, QString()},
    };
    for (const Caso& caso : casi) {
        Banco b([&](const veltest::SeenRequest&, int) { return veltest::json(200, caso.risposta); });
        // The same device on both sides of the fake, so the ids agree.
        ServizioRoster roster(b.client, banco.dispositivo.portachiavi, QStringLiteral("windows"));
        const EsitoArruolamento esito = veltest::waitOrThrow(roster.arruola(kStudio, QString::fromLatin1(caso.invito)));
        EXPECT_EQ(esito.stato, caso.stato);
        EXPECT_EQ(esito.qr, caso.qr);
        EXPECT_EQ(esito.qrScadeMs, 99);

        const auto viste = b.server.seen();
        ASSERT_EQ(viste.size(), 1u);
        EXPECT_EQ(viste[0].method, "POST");
        EXPECT_EQ(viste[0].path, "/relay/devices/enroll");
        EXPECT_EQ(viste[0].header("X-Dash-Token"), "tok");
        const Json corpo = veltest::corpoDi(viste[0]);
        const Json chiavi = banco.dispositivo.identita()->chiaviPubbliche().comeCorpo();
        std::vector<std::string> nomi;
        for (const auto& voce : corpo.items())
            nomi.push_back(voce.key());
        if (QString::fromLatin1(caso.invito).trimmed().isEmpty()) {
            EXPECT_EQ(nomi, (std::vector<std::string>{"kind", "platform", "ik_pub", "ek_pub", "ek_sig"}));
        } else {
            EXPECT_EQ(nomi, (std::vector<std::string>{"kind", "platform", "invito_id", "ik_pub", "ek_pub", "ek_sig"}));
            EXPECT_EQ(corpo["invito_id"], "inv-9");
        }
        EXPECT_EQ(corpo["kind"], "desktop");
        EXPECT_EQ(corpo["ik_pub"], chiavi["ik_pub"]);
        EXPECT_EQ(corpo["ek_sig"], chiavi["ek_sig"]);
    }
}

TEST(ServizioRoster, EnrolRefusalsAndFailuresComeAsTheRosterFailures)
{
    Banco banco([](const veltest::SeenRequest&, int index) {
        switch (index) {
        case 0: return veltest::json(500, Json{{"error", "boom"}, {"motivo", "disk"}});
        case 1: return veltest::json(503, Json{{"error", "roster_non_pronto"}});
        case 2: return veltest::answer(409, "not json");
        default: return veltest::json(200, Json{{"device_id", "someone-else"}});
        }
    });
    auto arruola = [&] { veltest::waitOrThrow(banco.roster.arruola(kStudio)); };
    const auto primo = attesoDa<RosterRifiutoException>(arruola);
    EXPECT_EQ(primo.toString(), QStringLiteral("RosterRifiutoException(boom, stato: 500, motivo: disk)"));
    EXPECT_EQ(attesoDa<RosterChiusoException>(arruola).motivo(), MotivoRosterChiuso::registroNonPronto);
    const auto terzo = attesoDa<RosterRifiutoException>(arruola);
    EXPECT_EQ(terzo.codice(), QStringLiteral("errore_sconosciuto"));
    EXPECT_EQ(terzo.status(), 409);
    const auto quarto = attesoDa<RosterRifiutoException>(arruola);
    EXPECT_EQ(quarto.codice(), QStringLiteral("device_id_non_concorde"));
    EXPECT_EQ(quarto.motivo(), QStringLiteral("someone-else"));

    EXPECT_EQ(attesoDa<RosterChiusoException>([&] { veltest::waitOrThrow(banco.roster.arruola(QStringLiteral("  "))); })
                  .toString(),
              QStringLiteral("RosterChiusoException(rareveDconosciuto)"));
    veltest::Dispositivo chiuso;
    chiuso.scrigno.rifiutaLettura = true;
    ServizioRoster senzaScrigno(banco.client, chiuso.portachiavi);
    const auto scrigno =
        attesoDa<RosterChiusoException>([&] { veltest::waitOrThrow(senzaScrigno.arruola(kStudio)); });
    EXPECT_EQ(scrigno.motivo(), MotivoRosterChiuso::scrignoAssente);
    EXPECT_TRUE(scrigno.messaggio().startsWith(QStringLiteral("read_failed")));
    EXPECT_EQ(banco.server.seen().size(), 4u);
}

TEST(ServizioRoster, NoAnswerIsNetworkUnavailableWithTheFailureKind)
{
    veltest::Dispositivo dispositivo;
    ServizioRoster roster(veltest::clientVerso(veltest::origineMuta()), dispositivo.portachiavi);
    const auto rifiuto =
        attesoDa<RosterRifiutoException>([&] { veltest::waitOrThrow(roster.arruola(kStudio)); });
    EXPECT_EQ(rifiuto.codice(), QStringLiteral("rete_non_disponibile"));
    EXPECT_EQ(rifiuto.status(), 0);
    EXPECT_EQ(rifiuto.motivo(), QStringLiteral("connectionError"));
}

TEST(ServizioRoster, ConfirmAndRevokePostTheirBodiesAndGiveTheNewRoster)
{
    Banco banco([](const veltest::SeenRequest& richiesta, int) {
        if (richiesta.path.ends_with("/revoke"))
            return veltest::json(200, Json{{"roster", Json::array({rigaAttiva(QStringLiteral("a")),
                                                                    Json{{"stato", "active"}}})}});
        return veltest::json(200, Json{{"roster", Json::array({rigaAttiva(QStringLiteral("a")),
                                                                rigaAttiva(QStringLiteral("b")),
                                                                Json{{"device_id", "c"}, {"stato", "unknown"}}})}});
    });
    const QString mio = banco.dispositivo.deviceId(kStudio);
    const auto confermato = veltest::waitOrThrow(banco.roster.conferma(QStringLiteral("123456"), QStringLiteral("b"), kStudio));
    EXPECT_EQ(confermato.size(), 2);
    const auto revocato = veltest::waitOrThrow(banco.roster.revoca(QStringLiteral("b")));
    ASSERT_EQ(revocato.size(), 1);
    EXPECT_EQ(revocato[0].deviceId, QStringLiteral("a"));

    const auto viste = banco.server.seen();
    ASSERT_EQ(viste.size(), 2u);
    EXPECT_EQ(viste[0].path, "/relay/devices/b/confirm");
    EXPECT_EQ(veltest::corpoDi(viste[0]), (Json{{"code", "123456"}, {"autorizzante", mio.toStdString()}}));
    EXPECT_EQ(viste[1].path, "/relay/devices/b/revoke");
    EXPECT_EQ(veltest::corpoDi(viste[1]), (Json{{"reason", ""}}));
}

TEST(ServizioRoster, InvitationTransportCountsServerErrorsAsNoAnswer)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int index) {
        return index == 0 ? veltest::json(404, Json{{"error", "nessun_biglietto"}})
                          : veltest::json(500, Json{{"error", "boom"}});
    });
    HttpTrasportoBigliettoCloud biglietto(veltest::clientVerso(server.origin()));
    const RispostaRelay risposta = veltest::waitOrThrow(biglietto.invia(Json{{"a", 1}}));
    EXPECT_EQ(risposta.status, 404);
    EXPECT_EQ(risposta.errore(), QStringLiteral("nessun_biglietto"));
    const auto rifiuto = attesoDa<RosterRifiutoException>([&] { veltest::waitOrThrow(biglietto.invia(Json{})); });
    EXPECT_EQ(rifiuto.codice(), QStringLiteral("rete_non_disponibile"));
    EXPECT_EQ(rifiuto.status(), 0);
    EXPECT_EQ(server.seen()[0].path, "/relay/devices/invito");
}

TEST(ServizioDesignazione, DesignatesOnlyWhenTheRelayConfirmsIt)
{
    struct Caso {
        veltest::FakeAnswer risposta;
        QString atteso; // the failure's text form, or the roster size
    };
    const Caso casi[] = {
        {veltest::json(200, Json{{"principale", true}, {"roster", Json::array({rigaAttiva(QStringLiteral("x"))})}}),
         QStringLiteral("1")},
        {veltest::json(200, Json{{"principale", "true"}}),
         QStringLiteral("RosterRifiutoException(designazione_non_confermata, stato: 200, motivo: )")},
        {veltest::json(503, Json{{"error", "roster_non_pronto"}}),
         QStringLiteral("RosterChiusoException(registroNonPronto)")},
        {veltest::json(403, Json{{"error", "designazione_rifiutata"}, {"motivo", "non_attivo"}}),
         QStringLiteral("RosterRifiutoException(designazione_rifiutata, stato: 403, motivo: non_attivo)")},
    };
    for (const Caso& caso : casi) {
        veltest::FakeBackEnd server([&](const veltest::SeenRequest&, int) { return caso.risposta; });
        HttpTrasportoRoster trasporto(veltest::clientVerso(server.origin()));
        ServizioDesignazione designazione(trasporto);
        QString visto;
        try {
            visto = QString::number(veltest::waitOrThrow(designazione.designa(QStringLiteral(" d1 "))).roster.size());
        } catch (const RosterRifiutoException& e) {
            visto = e.toString();
        } catch (const RosterChiusoException& e) {
            visto = e.toString();
        }
        EXPECT_EQ(visto, caso.atteso);
        ASSERT_EQ(server.seen().size(), 1u);
        EXPECT_EQ(server.seen()[0].path, "/relay/devices/d1/principale");
        EXPECT_EQ(veltest::corpoDi(server.seen()[0]), Json::object());
    }
    HttpTrasportoRoster muto(veltest::clientVerso(veltest::origineMuta()));
    EXPECT_EQ(attesoDa<RosterChiusoException>([&] {
                  veltest::waitOrThrow(ServizioDesignazione(muto).designa(QStringLiteral(" ")));
              }).motivo(),
              MotivoRosterChiuso::rareveDconosciuto);
}

TEST(ServizioDesignazione, RefusalsMapToTheirMessageKeys)
{
    struct Caso {
        const char* codice;
        const char* motivo;
        const char* chiave;
    };
    const Caso casi[] = {
        {"designazione_rifiutata", "non_attivo", "dispositivi.designa_no_non_attivo"},
        {"designazione_rifiutata", "genere_non_designabile", "dispositivi.designa_no_genere"},
        {"designazione_rifiutata", "altro", "dispositivi.designa_no_rifiutata"},
        {"solo_un_principale_designa", "", "dispositivi.designa_no_chi_chiede"},
        {"dispositivo_sconosciuto", "", "dispositivi.designa_no_sconosciuto"},
        {"studio_non_tuo", "", "dispositivi.designa_no_non_tuo"},
        {"non_tuo_dispositivo", "", "dispositivi.designa_no_non_tuo"},
        {"rete_non_disponibile", "connectionError", "dispositivi.designa_no_rete"},
        {"designazione_non_confermata", "", "dispositivi.designa_no_ignoto"},
    };
    for (const Caso& caso : casi) {
        const RosterRifiutoException rifiuto(QString::fromLatin1(caso.codice), 403, QString::fromLatin1(caso.motivo));
        EXPECT_EQ(chiaveRifiutoDesignazione(rifiuto), QString::fromLatin1(caso.chiave)) << caso.codice;
    }
}

} // namespace servizio_roster_test
