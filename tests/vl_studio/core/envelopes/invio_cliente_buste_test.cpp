#include "vl_studio/core/envelopes/invio_cliente_buste.h"
#include "vl_studio/core/envelopes/memoria_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"

#include "tests/support/task_wait.h"
#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <mutex>

namespace invio_cliente_buste_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

// Keys deposited come back on withdrawal; envelopes are kept; the envelope list is not served.
struct RelayInvio {
    std::mutex mutex;
    Json wraps = Json::array();
    std::vector<Json> buste;

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (richiesta.path == "/relay/devices/keys")
            return veltest::json(200, Json{{"destinatari", Json::array()}});
        if (richiesta.path == "/relay/keys/wraps" && richiesta.method == "POST") {
            const Json corpo = veltest::corpoDi(richiesta);
            for (const auto& wrap : corpo["wraps"])
                wraps.push_back(Json{{"scope", corpo["scope"]}, {"scope_ref", corpo["scope_ref"]},
                                     {"epoca", corpo["epoca"]}, {"wrapped", wrap["wrapped"]},
                                     {"device_id", wrap["device_id"]}});
            return veltest::json(200, Json{{"depositati", Json::array()}});
        }
        if (richiesta.path == "/relay/keys/wraps")
            return veltest::json(200, Json{{"wraps", wraps}, {"epoca_corrente", 4}});
        if (richiesta.path == "/relay/envelopes" && richiesta.method == "POST") {
            buste.push_back(veltest::corpoDi(richiesta));
            return veltest::json(200, Json{{"env_id", "env-" + std::to_string(buste.size())}});
        }
        return veltest::json(503, Json{{"error", "coda_non_pronta"}});
    }
};

struct BancoInvio {
    RelayInvio relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    veltest::ScrignoDiProva scrigno;
    std::shared_ptr<SessioneBuste> sessione = std::make_shared<SessioneBuste>(veltest::clientVerso(server.origin()), scrigno);
    std::shared_ptr<MemoriaBuste> memoria = std::make_shared<MemoriaBuste>();
    const QList<Json> righeMessaggi = {Json{{"metadata", {{"client_msg_id", "m0"}}}}};

    BancoInvio()
    {
        // An earlier envelope of the same client conversation teaches its reference.
        RigaDaBusta riga;
        riga.idBusta = QStringLiteral("e1");
        riga.seq = 1;
        riga.convRef = QStringLiteral("conv-a");
        riga.idMessaggioCliente = QStringLiteral("m0");
        memoria->deposita({riga});
    }

    InvioClienteBuste invio(const QString& studio = QStringLiteral("studio-1"))
    {
        return InvioClienteBuste(sessione, studio, memoria);
    }
};

MediaMessage messaggioMedia(const QString& idCliente)
{
    MediaMessage messaggio;
    messaggio.clientMessageId = idCliente;
    messaggio.sentAt = QDateTime::currentDateTimeUtc();
    messaggio.pointer.blobRef = QStringLiteral("blob-1");
    messaggio.pointer.cek = velplat::SecretBytes::copyOf(QByteArray(32, '\x07'));
    messaggio.pointer.sha256Ct = QByteArray(32, '\x01');
    messaggio.pointer.sizeCt = 112;
    messaggio.pointer.mediaType = QStringLiteral("image");
    return messaggio;
}

InvioClienteBuste::Invio rispostaServer(int* chiamate)
{
    return [chiamate]() -> QCoro::Task<Json> {
        ++*chiamate;
        co_return Json{{"id", "srv-1"}};
    };
}

} // namespace

TEST(InvioClienteBuste, SendsThenSealsTheMediaEnvelopeForTheStudiosDevices)
{
    BancoInvio banco;
    InvioClienteBuste invio = banco.invio();
    int chiamate = 0;
    const Json risposta = veltest::waitOrThrow(
        invio.mandaMedia(messaggioMedia(QStringLiteral(" m1 ")), rispostaServer(&chiamate), banco.righeMessaggi,
                         QStringLiteral("cliente-k")));
    EXPECT_EQ(risposta["id"], "srv-1");
    EXPECT_EQ(chiamate, 1);
    ASSERT_EQ(banco.relay.buste.size(), 1u);
    const Json& busta = banco.relay.buste[0];
    EXPECT_EQ(busta["conv_ref"], "conv-a");
    EXPECT_EQ(busta["client_msg_id"], "m1");
    EXPECT_EQ(busta["kind"], codiceDi(GenereBusta::media));
    EXPECT_EQ(busta["blob_refs"], Json::array({"blob-1"}));
    // The content key travels sealed only.
    EXPECT_EQ(busta.dump().find(QByteArray(32, '\x07').toBase64().toStdString()), std::string::npos);
}

TEST(InvioClienteBuste, ReasonsWhyNoEnvelopeIsWritten)
{
    struct Caso {
        const char* studio;
        const char* idCliente;
        bool memoriaVuota;
        MotivoBustaClienteAssente motivo;
    };
    const Caso casi[] = {
        {" ", "m1", false, MotivoBustaClienteAssente::rareveDconosciuto},
        {"studio-1", "   ", false, MotivoBustaClienteAssente::giunturaAssente},
        // Nothing in memory and the relay's envelope list unreachable: the reference stays unknown.
        {"studio-1", "m1", true, MotivoBustaClienteAssente::convRefSconosciuto},
    };
    for (const Caso& c : casi) {
        BancoInvio banco;
        if (c.memoriaVuota)
            banco.memoria->svuota();
        InvioClienteBuste invio = banco.invio(QString::fromLatin1(c.studio));
        const EsitoBustaCliente esito = veltest::waitOrThrow(invio.scriviBustaDelMedia(
            messaggioMedia(QString::fromLatin1(c.idCliente)), banco.righeMessaggi, QStringLiteral("cliente-k")));
        EXPECT_EQ(esito.motivo, c.motivo) << nomeDi(c.motivo).toStdString();
        EXPECT_TRUE(banco.relay.buste.empty());

        // The server send still answers.
        int chiamate = 0;
        const Json risposta = veltest::waitOrThrow(invio.mandaMedia(messaggioMedia(QString::fromLatin1(c.idCliente)),
                                                                    rispostaServer(&chiamate), banco.righeMessaggi,
                                                                    QStringLiteral("cliente-k")));
        EXPECT_EQ(risposta["id"], "srv-1");
    }
}

TEST(InvioClienteBuste, FailedServerSendWritesNoEnvelope)
{
    BancoInvio banco;
    InvioClienteBuste invio = banco.invio();
    InvioClienteBuste::Invio fallisce = []() -> QCoro::Task<Json> {
        throw std::runtime_error("server giù");
        co_return Json();
    };
    EXPECT_THROW(veltest::waitOrThrow(invio.mandaMedia(messaggioMedia(QStringLiteral("m1")), fallisce,
                                                       banco.righeMessaggi, QStringLiteral("cliente-k"))),
                 std::runtime_error);
    EXPECT_TRUE(banco.relay.buste.empty());
}

} // namespace invio_cliente_buste_test
