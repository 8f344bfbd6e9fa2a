#include "vl_studio/core/envelopes/buste_eccezioni.h"
#include "vl_studio/core/devices/chiavi_eccezioni.h"
#include "vl_studio/core/envelopes/servizio_buste.h"
#include "vl_studio/core/envelopes/sigilli.h"

#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <mutex>

namespace servizio_buste_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kStudio = QStringLiteral("studio-1");
const QString kConv = QStringLiteral("conv-a");

// A relay queue: what is written comes back, numbered, on the next fetch.
struct Coda {
    std::mutex mutex;
    Json buste = Json::array();
    int statoForzato = 0;
    Json corpoForzato = Json::object();

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (statoForzato != 0)
            return veltest::json(statoForzato, corpoForzato);
        if (richiesta.path == "/relay/envelopes" && richiesta.method == "POST") {
            Json busta = veltest::corpoDi(richiesta);
            const int seq = int(buste.size()) + 1;
            busta["env_id"] = "env-" + std::to_string(seq);
            busta["seq"] = seq;
            buste.push_back(busta);
            return veltest::json(201, Json{{"env_id", busta["env_id"]}, {"seq", seq}});
        }
        if (richiesta.path == "/relay/envelopes" && richiesta.method == "GET")
            return veltest::json(200, Json{{"buste", buste}});
        if (richiesta.path == "/relay/envelopes/ack")
            return veltest::json(200, Json{{"cursore", 41.9}});
        return veltest::json(404, Json{{"error", "rotta"}});
    }
};

struct Banco {
    Coda coda;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return coda.rispondi(r); }};
    veltest::Dispositivo io;
    std::shared_ptr<PortachiaviEpoche> anello = std::make_shared<PortachiaviEpoche>();
    ServizioBuste buste{veltest::clientVerso(server.origin()), anello, io.portachiavi};
    velplat::SecretBytes chiave = coniaSegretoDiStudio();

    Banco() { anello->deposita(AmbitoChiave::conv, 2, kConv, chiave); }

    EsitoScrittura scrivi(const Json& contenuto, QStringList blob = {})
    {
        return veltest::waitOrThrow(
            buste.scrivi(blob, QString(), contenuto, QStringLiteral(" conv-a "), 2, GenereBusta::testo, kStudio));
    }
    QList<RigaDaBusta> ritira() { return veltest::waitOrThrow(buste.ritiraEApri(0, kStudio, QString())); }
    Json busta(int i)
    {
        std::lock_guard lock(coda.mutex);
        return coda.buste.at(i);
    }
    void sostituisci(int i, const Json& busta)
    {
        std::lock_guard lock(coda.mutex);
        coda.buste[i] = busta;
    }
};

using veltest::attesoDa;

QStringList* g_registro = nullptr;

// Keeps the envelope lines only.
void registra(QtMsgType, const QMessageLogContext&, const QString& riga)
{
    if (g_registro && riga.startsWith(QStringLiteral("[buste] ")))
        *g_registro << riga;
}

Json bustaValida()
{
    return Json{{"env_id", "e1"}, {"seq", 3}, {"conv_ref", "c"}, {"epoca", 0}, {"kind", 0}, {"ciphertext", "QUJD"}};
}

} // namespace

TEST(BustaInArrivo, ReadsRelayItemsAndDropsMalformedOnes)
{
    struct Caso {
        const char* nome;
        Json cambio;
        bool tenuta;
        qint64 seq;
        GenereBusta genere;
    };
    const Caso casi[] = {
        {"valid", Json::object(), true, 3, GenereBusta::testo},
        {"fractional seq", Json{{"seq", 12.7}}, true, 12, GenereBusta::testo},
        {"kind as text", Json{{"kind", "1"}}, true, 3, GenereBusta::media},
        {"negative seq", Json{{"seq", -1}}, false, 0, GenereBusta::testo},
        {"seq as text", Json{{"seq", "3"}}, false, 0, GenereBusta::testo},
        {"unknown kind", Json{{"kind", 7}}, false, 0, GenereBusta::testo},
        {"blank conv_ref", Json{{"conv_ref", "  "}}, false, 0, GenereBusta::testo},
        {"negative epoch", Json{{"epoca", -2}}, false, 0, GenereBusta::testo},
        {"empty ciphertext", Json{{"ciphertext", ""}}, false, 0, GenereBusta::testo},
    };
    for (const Caso& caso : casi) {
        Json voce = bustaValida();
        voce.update(caso.cambio);
        const QList<BustaInArrivo> elenco = BustaInArrivo::elencoDaJson(Json::array({voce, 5, "x"}));
        ASSERT_EQ(elenco.size(), caso.tenuta ? 1 : 0) << caso.nome;
        if (caso.tenuta) {
            EXPECT_EQ(elenco[0].seq, caso.seq) << caso.nome;
            EXPECT_EQ(elenco[0].genere, caso.genere) << caso.nome;
        }
    }
    EXPECT_TRUE(BustaInArrivo::elencoDaJson(Json{{"buste", 1}}).isEmpty());
}

TEST(ServizioBuste, WrittenEnvelopeComesBackOpenedWithItsContent)
{
    Banco banco;
    const EsitoScrittura esito = banco.scrivi(Json{{"testo", "ciao"}}, {QStringLiteral("blob-1")});
    EXPECT_EQ(esito.idBusta, QStringLiteral("env-1"));

    const Json scritta = banco.busta(0);
    std::vector<std::string> chiavi;
    for (const auto& [chiave, valore] : scritta.items())
        chiavi.push_back(chiave);
    const std::vector<std::string> attese = {"from_device", "conv_ref", "client_msg_id", "epoca", "kind",
                                             "ciphertext", "blob_refs", "env_id", "seq"};
    EXPECT_EQ(chiavi, attese);
    EXPECT_EQ(scritta["from_device"], banco.io.deviceId(kStudio).toStdString());
    EXPECT_EQ(scritta["conv_ref"], "conv-a");
    EXPECT_EQ(QString::fromStdString(scritta["client_msg_id"].get<std::string>()).size(), 32);

    const QList<RigaDaBusta> righe = banco.ritira();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].aperta) << righe[0].toString().toStdString();
    EXPECT_EQ(righe[0].contenuto, (Json{{"testo", "ciao"}}));
    EXPECT_EQ(righe[0].idMessaggioCliente, QString::fromStdString(scritta["client_msg_id"].get<std::string>()));
    const auto viste = banco.server.seen();
    EXPECT_EQ(viste.back().query, "device_id=" + banco.io.deviceId(kStudio).toStdString() + "&dopo_seq=0&max=100");
}

TEST(ServizioBuste, EnvelopesThatCannotBeOpenedBecomeClosedRowsWithTheirReason)
{
    Banco banco;
    banco.scrivi(Json{{"n", 1}});
    const Json base = banco.busta(0);
    const QString estranea =
        veltest::waitOrThrow(sigillaConChiaveDiEpoca(QByteArray("{}"), coniaSegretoDiStudio(), kConv, 2));
    const QString lista = veltest::waitOrThrow(sigillaConChiaveDiEpoca(
        QByteArray("[1]"), veltest::waitOrThrow(derivaChiaveMessaggio(banco.chiave, kConv, 2)), kConv, 2));
    struct Caso {
        const char* nome;
        Json cambio;
        QString motivo;
    };
    const Caso casi[] = {
        {"not base64", Json{{"ciphertext", "@@@@"}}, QStringLiteral("non_base64")},
        {"header epoch differs", Json{{"epoca", 3}}, QStringLiteral("epoca_dei_byte_diversa")},
        {"relay without wrap", Json{{"sender_device", "relay:bot"}}, QStringLiteral("involucro_del_relay_assente")},
        {"no key", Json{{"conv_ref", "conv-b"}}, QStringLiteral("chiave_epoca_mancante")},
        {"wrong key", Json{{"ciphertext", estranea.toStdString()}}, QStringLiteral("autenticazione_fallita")},
        {"content is a list", Json{{"ciphertext", lista.toStdString()}}, QStringLiteral("contenuto_non_leggibile")},
        {"wrap is an epoch seal", Json{{"wrapped", base["ciphertext"]}}, QStringLiteral("involucro_non_wrap")},
    };
    for (const Caso& caso : casi) {
        Json busta = base;
        busta.update(caso.cambio);
        banco.sostituisci(0, busta);
        const QList<RigaDaBusta> righe = banco.ritira();
        ASSERT_EQ(righe.size(), 1) << caso.nome;
        EXPECT_FALSE(righe[0].aperta) << caso.nome;
        EXPECT_EQ(righe[0].motivo, caso.motivo) << caso.nome;
        EXPECT_TRUE(righe[0].contenuto.empty()) << caso.nome;
    }
}

TEST(ServizioBuste, WrappedEnvelopeOpensWithoutTouchingTheKeyRing)
{
    Banco banco;
    banco.scrivi(Json{{"n", 1}});
    Json busta = banco.busta(0);
    busta["conv_ref"] = "conv-a";
    busta["sender_device"] = "relay:bot";
    const QString mio = banco.io.deviceId(kStudio);
    const QString ek = banco.io.identita()->chiaviPubbliche().ekPub();
    busta["wrapped"] = veltest::waitOrThrow(sigillaVersoDispositivo(AmbitoChiave::conv, mio, ek, 2,
                                                                    QStringLiteral("env-1"), banco.chiave))
                           .toStdString();
    banco.sostituisci(0, busta);
    // A fresh service whose key ring is empty.
    auto vuoto = std::make_shared<PortachiaviEpoche>();
    ServizioBuste altro(veltest::clientVerso(banco.server.origin()), vuoto, banco.io.portachiavi);
    const QList<RigaDaBusta> righe = veltest::waitOrThrow(altro.ritiraEApri(0, kStudio, QString()));
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].aperta) << righe[0].toString().toStdString();
    EXPECT_TRUE(vuoto->vuoto());

    // The same wrap under another envelope id is bound to that id and does not open.
    busta["env_id"] = "env-2";
    banco.sostituisci(0, busta);
    const QList<RigaDaBusta> altre = veltest::waitOrThrow(altro.ritiraEApri(0, kStudio, QString()));
    ASSERT_EQ(altre.size(), 1);
    EXPECT_FALSE(altre[0].aperta);
    EXPECT_EQ(altre[0].motivo, QStringLiteral("autenticazione_fallita"));
}

TEST(ServizioBuste, RelayMadeEnvelopesOpenOnlyForTheKindsTheRelayPassesOn)
{
    struct Caso {
        GenereBusta genere;
        bool aperta;
    };
    const Caso casi[] = {{GenereBusta::testo, true}, {GenereBusta::media, true}, {GenereBusta::servizio, false}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(nomeDi(caso.genere).toStdString());
        Banco banco;
        banco.scrivi(Json{{"n", 1}});
        Json busta = banco.busta(0);
        busta["kind"] = codiceDi(caso.genere);
        busta["sender_device"] = "relay:bot";
        const QString mio = banco.io.deviceId(kStudio);
        const QString ek = banco.io.identita()->chiaviPubbliche().ekPub();
        busta["wrapped"] = veltest::waitOrThrow(sigillaVersoDispositivo(AmbitoChiave::conv, mio, ek, 2,
                                                                        QStringLiteral("env-1"), banco.chiave))
                               .toStdString();
        banco.sostituisci(0, busta);

        QStringList registro;
        g_registro = &registro;
        const QtMessageHandler prima = qInstallMessageHandler(registra);
        const QList<RigaDaBusta> righe = banco.ritira();
        qInstallMessageHandler(prima);
        g_registro = nullptr;

        ASSERT_EQ(righe.size(), 1);
        EXPECT_EQ(righe[0].aperta, caso.aperta) << righe[0].toString().toStdString();
        if (caso.aperta) {
            EXPECT_EQ(righe[0].contenuto, (Json{{"n", 1}}));
            EXPECT_TRUE(registro.isEmpty());
        } else {
            EXPECT_EQ(righe[0].motivo, QStringLiteral("genere_del_relay_non_ammesso"));
            EXPECT_TRUE(righe[0].contenuto.empty());
            ASSERT_EQ(registro.size(), 1);
            EXPECT_TRUE(registro[0].contains(QStringLiteral("env-1"))) << registro[0].toStdString();
        }
    }
}

TEST(ServizioBuste, SealedContentIsCappedAtTheRelayLimit)
{
    Banco banco;
    // A VELEPOC1 seal adds 46 bytes; {"t":"..."} adds 8.
    const qsizetype riempimento = kTettoCifrato - 46 - 8;
    banco.scrivi(Json{{"t", std::string(size_t(riempimento), 'x')}});
    const auto troppo = attesoDa<BustaChiusaException>(
        [&] { banco.scrivi(Json{{"t", std::string(size_t(riempimento + 1), 'x')}}); });
    EXPECT_EQ(troppo.motivo(), MotivoBustaChiusa::cifratoTroppoGrande);
    EXPECT_EQ(troppo.messaggio(), QStringLiteral("32769 byte, tetto 32768"));
    const auto vuoto = attesoDa<BustaChiusaException>([&] { banco.scrivi(Json::object()); });
    EXPECT_EQ(vuoto.motivo(), MotivoBustaChiusa::contenutoVuoto);
    const auto senzaChiave = attesoDa<BustaChiusaException>([&] {
        veltest::waitOrThrow(banco.buste.scrivi({}, {}, Json{{"n", 1}}, QStringLiteral("conv-z"), 2,
                                                GenereBusta::testo, kStudio));
    });
    EXPECT_EQ(senzaChiave.messaggio(), QStringLiteral("conv=conv-z epoca=2"));
    EXPECT_EQ(banco.server.seen().size(), 1u);
}

TEST(ServizioBuste, ConfirmationSendsTheHostStudioOnlyWhenNotBlankAndReadsTheCursor)
{
    Banco banco;
    EXPECT_EQ(veltest::waitOrThrow(banco.buste.conferma(40, kStudio, QStringLiteral("   "))), 41);
    EXPECT_EQ(veltest::waitOrThrow(banco.buste.conferma(40, kStudio, QStringLiteral(" ospite "))), 41);
    const auto viste = banco.server.seen();
    ASSERT_EQ(viste.size(), 2u);
    const std::string mio = banco.io.deviceId(kStudio).toStdString();
    EXPECT_EQ(veltest::corpoDi(viste[0]), (Json{{"device_id", mio}, {"fino_a", 40}}));
    EXPECT_EQ(veltest::corpoDi(viste[1]), (Json{{"device_id", mio}, {"fino_a", 40}, {"studio_ospitante", "ospite"}}));
}

TEST(ServizioBuste, RefusalsAreSortedIntoClosedKeysOrRefusals)
{
    struct Caso {
        int stato;
        Json corpo;
        std::optional<MotivoChiaviChiuse> chiuse;
        QString codice;
    };
    const Caso casi[] = {
        {503, Json{{"error", "coda_non_pronta"}}, MotivoChiaviChiuse::codaNonPronta, {}},
        {503, Json{{"error", "chiavi_non_pronte"}}, MotivoChiaviChiuse::chiaviNonPronte, {}},
        {403, Json{{"error", "dispositivo_revocato"}}, MotivoChiaviChiuse::dispositivoNonAttivo, {}},
        {409, Json::object(), std::nullopt, QStringLiteral("errore_sconosciuto")},
        {500, Json{{"error", "coda_non_pronta"}}, std::nullopt, QStringLiteral("coda_non_pronta")},
    };
    for (const Caso& caso : casi) {
        Banco banco;
        banco.coda.statoForzato = caso.stato;
        banco.coda.corpoForzato = caso.corpo;
        if (caso.chiuse) {
            const auto e = attesoDa<ChiaviChiuseException>([&] { banco.ritira(); });
            EXPECT_EQ(e.motivo(), *caso.chiuse) << caso.stato;
        } else {
            const auto e = attesoDa<BustaRifiutoException>([&] { banco.ritira(); });
            EXPECT_EQ(e.codice(), caso.codice);
            EXPECT_EQ(e.status(), caso.stato);
        }
    }
    veltest::Dispositivo io;
    ServizioBuste muto(veltest::clientVerso(veltest::origineMuta()), std::make_shared<PortachiaviEpoche>(),
                       io.portachiavi);
    const auto rete = attesoDa<BustaRifiutoException>(
        [&] { veltest::waitOrThrow(muto.conferma(1, kStudio, QString())); });
    EXPECT_EQ(rete.toString(), QStringLiteral("BustaRifiutoException(rete_non_disponibile, stato: 0)"));
    const auto senzaStudio = attesoDa<ChiaviChiuseException>(
        [&] { veltest::waitOrThrow(muto.conferma(1, QStringLiteral(" "), QString())); });
    EXPECT_EQ(senzaStudio.motivo(), MotivoChiaviChiuse::rareveDconosciuto);
}

} // namespace servizio_buste_test
