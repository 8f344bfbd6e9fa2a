#include "vl_studio/core/envelopes/ingestione_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/test_support.h"
#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <mutex>

namespace ingestione_buste_test {

using namespace vl;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString kStudio = QStringLiteral("studio-1");

std::string oraIso(int secondiFa = 0)
{
    return QDateTime::currentDateTimeUtc().addSecs(-secondiFa).toString(Qt::ISODateWithMs).toStdString();
}

// An envelope no key can open: it becomes a closed row.
Json bustaChiusa(qint64 seq, const std::string& conv = "conv-b", int secondiFa = 700)
{
    return Json{{"env_id", "e" + std::to_string(seq)}, {"seq", seq},          {"conv_ref", conv},
                {"sender_device", "altro"},           {"epoca", 4},           {"kind", codiceDi(GenereBusta::testo)},
                {"ciphertext", "AAAA"},               {"creata_il", oraIso(secondiFa)}};
}

// The relay: keys for this device alone, envelopes queued by the sender, pages and confirmations
// over HTTP.
struct Relay {
    std::mutex mutex;
    Json wraps = Json::array();
    Json buste = Json::array();
    std::vector<qint64> ritiri;
    std::vector<qint64> conferme;
    std::vector<Json> accodate;
    // Answers every page with the same first envelopes, whatever is asked.
    bool ripete = false;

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
            // Only collected here: each test decides the sequence number and when it arrives.
            accodate.push_back(veltest::corpoDi(richiesta));
            return veltest::json(200, Json{{"env_id", "inviata-" + std::to_string(accodate.size())}});
        }
        if (richiesta.path == "/relay/envelopes") {
            const QUrlQuery query(QString::fromStdString(richiesta.query));
            const qint64 dopo = query.queryItemValue(QStringLiteral("dopo_seq")).toLongLong();
            ritiri.push_back(dopo);
            Json pagina = Json::array();
            for (const auto& busta : buste) {
                if ((ripete || busta["seq"].get<qint64>() > dopo) && pagina.size() < 100)
                    pagina.push_back(busta);
            }
            return veltest::json(200, Json{{"buste", pagina}});
        }
        if (richiesta.path == "/relay/envelopes/ack") {
            const qint64 finoA = veltest::corpoDi(richiesta)["fino_a"].get<qint64>();
            conferme.push_back(finoA);
            return veltest::json(200, Json{{"cursore", finoA}});
        }
        return veltest::json(404, Json{{"error", "rotta"}});
    }
};

// The realtime socket as the intake sees it.
struct Presa {
    IngestioneBuste::GestoreEventi gestore;
    std::vector<Json> inviati;
    int iscrizioni = 0;

    void arriva(const char* tipo, Json dati = Json::object())
    {
        dati["type"] = tipo;
        if (gestore)
            gestore(QString::fromLatin1(tipo), dati);
    }
    std::vector<Json> diTipo(const std::string& tipo) const
    {
        std::vector<Json> trovati;
        for (const Json& frame : inviati) {
            if (frame["type"] == tipo)
                trovati.push_back(frame);
        }
        return trovati;
    }
};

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

QStringList ids(const QList<RigaDaBusta>& righe)
{
    QStringList fuori;
    for (const RigaDaBusta& riga : righe)
        fuori << riga.idBusta;
    return fuori;
}

struct Banco {
    std::unique_ptr<velplat::Preferences> preferenze = velplat::Preferences::inMemory();
    Relay relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    veltest::ScrignoDiProva scrigno;
    std::shared_ptr<ApiClient> client = veltest::clientVerso(server.origin());
    std::shared_ptr<SessioneBuste> sessione = std::make_shared<SessioneBuste>(client, scrigno);
    const long riferimentiAlClient = client.use_count();
    std::shared_ptr<DepositoFinto> deposito = std::make_shared<DepositoFinto>();
    Presa presa;
    QList<QSet<QString>> segnali;
    QSet<QString> blobSalvati;
    int ripescaggi = 0;
    std::unique_ptr<IngestioneBuste> ingestione;

    explicit Banco(std::chrono::milliseconds attesaReady = 10s)
    {
        DevicePreferences::setInstance(preferenze.get());
        auto deposito = this->deposito;
        DurataBuste durata([deposito]() -> QCoro::Task<std::shared_ptr<DepositoRigheBuste>> { co_return deposito; });
        auto alSicuro = [this](QString blob) -> QCoro::Task<bool> { co_return blobSalvati.contains(blob); };
        auto ripesca = [this](QList<RigaDaBusta> righe) -> QCoro::Task<> {
            ++ripescaggi;
            for (const RigaDaBusta& riga : righe)
                blobSalvati.insert(QString::fromStdString(riga.contenuto["media"]["blob_ref"].get<std::string>()));
            co_return;
        };
        auto iscrivi = [this](IngestioneBuste::GestoreEventi gestore) {
            ++presa.iscrizioni;
            presa.gestore = std::move(gestore);
            return std::function<void()>([this]() { presa.gestore = nullptr; });
        };
        auto invia = [this](const Json& frame) { presa.inviati.push_back(frame); };
        auto segnale = [this](const QSet<QString>& refs) { segnali << refs; };
        ingestione = std::make_unique<IngestioneBuste>(alSicuro, std::move(durata), iscrivi, invia, ripesca, sessione,
                                                       QStringLiteral(" studio-1 "), segnale, attesaReady);
    }
    ~Banco()
    {
        // A request still in flight keeps its client; the fake back end would wait for it.
        ingestione->spegni();
        veltest::waitUntil([this]() { return client.use_count() <= riferimentiAlClient; });
        ingestione.reset();
        DevicePreferences::setInstance(nullptr);
    }

    QString id() { return veltest::waitOrThrow(sessione->deviceId(kStudio)); }

    // Sends content through this device's session and gives the envelope as the relay serves it.
    Json inviata(qint64 seq, const std::string& conv, Json contenuto, GenereBusta genere = GenereBusta::testo)
    {
        const EsitoScrittura esito = veltest::waitOrThrow(
            sessione->manda({}, {}, std::move(contenuto), QString::fromStdString(conv), genere, kStudio));
        EXPECT_FALSE(esito.idBusta.isEmpty());
        return Json{{"env_id", "e" + std::to_string(seq)},
                    {"seq", seq},
                    {"conv_ref", conv},
                    {"sender_device", id().toStdString()},
                    {"epoca", 4},
                    {"kind", codiceDi(genere)},
                    {"ciphertext", cifratoAccodato()},
                    {"creata_il", oraIso(2)}};
    }
    Json cifratoAccodato()
    {
        std::lock_guard lock(relay.mutex);
        return relay.accodate.back()["ciphertext"];
    }

    void avvia() { veltest::waitOrThrow(ingestione->avvia()); }
    bool attendiInvii(std::size_t quanti)
    {
        return veltest::waitUntil([&]() { return presa.inviati.size() >= quanti; });
    }
    std::optional<qint64> cursoreSalvato() { return preferenze->getInt(QStringLiteral("relay_cursore_") + id()); }
};

Json pull(qint64 dopo)
{
    return Json{{"type", "PULL"}, {"dopo_seq", dopo}, {"max", 100}};
}

Json ack(qint64 finoA)
{
    return Json{{"type", "ACK"}, {"fino_a", finoA}};
}

} // namespace

TEST(IngestioneBuste, PullsOpensStoresAndConfirmsOverTheSocket)
{
    Banco banco;
    TelemetriaRemota::reimposta();
    const Json aperta = banco.inviata(3, "conv-a", Json{{"testo", "ciao"}});
    banco.avvia();
    ASSERT_EQ(banco.presa.inviati.size(), 1u);
    EXPECT_EQ(banco.presa.inviati[0].dump(), (Json{{"type", "HELLO"}, {"device_id", banco.id().toStdString()}}).dump());

    // A fresh device: no cursor, nothing held, pulls from 0.
    banco.presa.arriva("READY");
    EXPECT_EQ(banco.presa.inviati.back().dump(), pull(0).dump());
    EXPECT_EQ(banco.ingestione->cursore(), -1);

    banco.presa.arriva("BATCH", Json{{"buste", Json::array({bustaChiusa(5), aperta, Json{{"rotta", 1}}})}});
    ASSERT_TRUE(banco.attendiInvii(3));
    EXPECT_EQ(banco.presa.inviati[2].dump(), ack(5).dump());
    const QList<RigaDaBusta> righe = banco.ingestione->memoria().tutte();
    ASSERT_EQ(ids(righe), (QStringList{"e3", "e5"}));
    EXPECT_TRUE(righe[0].aperta);
    EXPECT_EQ(righe[0].contenuto, (Json{{"testo", "ciao"}}));
    EXPECT_FALSE(righe[1].aperta);
    EXPECT_EQ(ids(banco.deposito->presi), QStringList{"e3"});
    EXPECT_EQ(banco.segnali, (QList<QSet<QString>>{{QStringLiteral("conv-a"), QStringLiteral("conv-b")}}));
    EXPECT_EQ(TelemetriaRemota::inCoda(), 1); // the fresh row's delivery time

    // The relay's cursor only moves up, and only from a number.
    const struct {
        Json cursore;
        qint64 atteso;
    } repliche[] = {{5, 5}, {2, 5}, {"9", 5}, {Json(), 5}, {6.9, 6}};
    for (const auto& replica : repliche) {
        banco.presa.arriva("ACKED", Json{{"cursore", replica.cursore}});
        EXPECT_EQ(banco.ingestione->cursore(), replica.atteso) << replica.cursore.dump();
        EXPECT_EQ(banco.cursoreSalvato(), replica.atteso);
    }
    banco.presa.arriva("relay:pending");
    EXPECT_EQ(banco.presa.inviati.back().dump(), pull(6).dump());
    banco.presa.arriva("sconosciuto");
    EXPECT_EQ(banco.presa.inviati.size(), 4u);
    // Everything went over the socket.
    EXPECT_TRUE(banco.relay.ritiri.empty());
    EXPECT_TRUE(banco.relay.conferme.empty());
}

TEST(IngestioneBuste, PullsAgainOnlyWhenTheBatchSaysMoreAreWaiting)
{
    const struct {
        const char* nome;
        Json ancora;
        bool ripete;
    } casi[] = {{"true", true, true}, {"false", false, false}, {"absent", Json(), false},
                {"text", "true", false}, {"one", 1, false}};
    for (const auto& caso : casi) {
        Banco banco;
        TelemetriaRemota::reimposta();
        banco.avvia();
        banco.presa.arriva("READY", Json{{"cursore", 7.5}});
        EXPECT_EQ(banco.presa.inviati.back().dump(), pull(7).dump()) << caso.nome;
        Json frame{{"buste", Json::array({bustaChiusa(9)})}};
        if (!caso.ancora.is_null())
            frame["ancora"] = caso.ancora;
        banco.presa.arriva("BATCH", frame);
        ASSERT_TRUE(banco.attendiInvii(3)) << caso.nome;
        EXPECT_EQ(banco.presa.inviati[2].dump(), ack(9).dump()) << caso.nome;
        QCoreApplication::processEvents();
        const auto richiami = banco.presa.diTipo("PULL");
        ASSERT_EQ(richiami.size(), caso.ripete ? 2u : 1u) << caso.nome;
        if (caso.ripete) {
            EXPECT_EQ(richiami.back().dump(), pull(9).dump());
        }
        // Rows dated long ago report no delivery time.
        EXPECT_EQ(TelemetriaRemota::inCoda(), 0) << caso.nome;
    }
}

TEST(IngestioneBuste, WithoutReadyCatchesUpAndConfirmsOverHttp)
{
    Banco banco(50ms);
    banco.relay.buste = Json::array({bustaChiusa(2), bustaChiusa(6)});
    banco.avvia();
    // Not ready: a pending notice asks nothing over the socket.
    banco.presa.arriva("relay:pending");
    ASSERT_TRUE(veltest::waitUntil([&]() { return banco.cursoreSalvato() == 6; }))
        << banco.relay.conferme.size() << " " << banco.ingestione->cursore();
    // A short page ends the catch-up.
    EXPECT_EQ(banco.relay.ritiri, std::vector<qint64>{0});
    EXPECT_EQ(banco.relay.conferme, std::vector<qint64>{6});
    EXPECT_EQ(banco.ingestione->cursore(), 6);
    EXPECT_EQ(ids(banco.ingestione->memoria().tutte()), (QStringList{"e2", "e6"}));
    EXPECT_EQ(banco.presa.inviati.size(), 1u); // the HELLO alone

    // A reopened socket greets again; back in the foreground both greet and catch up.
    banco.presa.arriva("ws:aperto");
    EXPECT_EQ(banco.presa.diTipo("HELLO").size(), 2u);
    banco.presa.arriva("READY");
    EXPECT_TRUE(banco.ingestione->pronta());
    banco.ingestione->alRisveglio();
    EXPECT_FALSE(banco.ingestione->pronta());
    EXPECT_EQ(banco.presa.diTipo("HELLO").size(), 3u);
    ASSERT_TRUE(veltest::waitUntil([&]() { return banco.relay.ritiri.size() >= 2; }));
    EXPECT_EQ(banco.relay.ritiri.back(), 6);
}

struct CasoRecupero {
    const char* nome;
    int buste;
    bool ripete;
    std::size_t pagine;
    qint64 seqMassima;
};

class RecuperoHttp : public ::testing::TestWithParam<CasoRecupero> {};

TEST_P(RecuperoHttp, StopsAfterTwentyPagesOrWithoutProgress)
{
    const CasoRecupero& caso = GetParam();
    Banco banco;
    for (int seq = 1; seq <= caso.buste; ++seq)
        banco.relay.buste.push_back(bustaChiusa(seq));
    banco.relay.ripete = caso.ripete;
    banco.avvia();
    // Ready: the confirmations of the pages go over the socket.
    banco.presa.arriva("READY");
    veltest::waitOrThrow(banco.ingestione->riconcilia());
    EXPECT_EQ(banco.relay.ritiri.size(), caso.pagine);
    EXPECT_EQ(banco.ingestione->memoria().seqMassima(), caso.seqMassima);
    EXPECT_EQ(banco.presa.inviati.back().dump(), ack(caso.seqMassima).dump());
    EXPECT_TRUE(banco.relay.conferme.empty());
}

INSTANTIATE_TEST_SUITE_P(IngestioneBuste, RecuperoHttp,
                         ::testing::Values(CasoRecupero{"more than twenty pages", 2150, false, 20, 2000},
                                           CasoRecupero{"a page bringing nothing new", 300, true, 2, 100},
                                           CasoRecupero{"a short page", 130, false, 2, 130}));

TEST(IngestioneBuste, MediaNotYetCachedHoldsTheConfirmationUntilAnEmptyPassFetchesIt)
{
    Banco banco;
    const Json primo = banco.inviata(1, "conv-a", Json{{"testo", "uno"}});
    const Json media = banco.inviata(2, "conv-a", Json{{"media", {{"blob_ref", "blob-2"}}}}, GenereBusta::media);
    const Json terzo = banco.inviata(3, "conv-a", Json{{"testo", "tre"}});
    banco.avvia();
    banco.presa.arriva("READY");
    banco.presa.arriva("BATCH", Json{{"buste", Json::array({primo, media, terzo})}});
    ASSERT_TRUE(banco.attendiInvii(3));
    EXPECT_EQ(banco.presa.inviati[2].dump(), ack(1).dump());
    EXPECT_EQ(banco.ripescaggi, 0);

    // "buste" missing behaves as an empty page: the media is fetched and the bound moves on.
    banco.presa.arriva("BATCH", Json{{"ancora", false}});
    ASSERT_TRUE(banco.attendiInvii(4));
    EXPECT_EQ(banco.presa.inviati[3].dump(), ack(3).dump());
    EXPECT_EQ(banco.ripescaggi, 1);
    EXPECT_TRUE(banco.blobSalvati.contains(QStringLiteral("blob-2")));
}

TEST(IngestioneBuste, RowsTheStoreRefusedHoldTheConfirmationUntilStored)
{
    Banco banco;
    const Json aperta = banco.inviata(4, "conv-a", Json{{"testo", "quattro"}});
    banco.deposito->rifiuta = true;
    banco.avvia();
    banco.presa.arriva("READY");
    banco.presa.arriva("BATCH", Json{{"buste", Json::array({aperta, bustaChiusa(6)})}});
    ASSERT_TRUE(veltest::waitUntil([&]() { return banco.ingestione->memoria().quante() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(banco.presa.diTipo("ACK").empty());

    banco.deposito->rifiuta = false;
    banco.presa.arriva("BATCH", Json{{"buste", "non una lista"}});
    ASSERT_TRUE(banco.attendiInvii(3));
    EXPECT_EQ(banco.presa.inviati[2].dump(), ack(6).dump());
    EXPECT_EQ(ids(banco.deposito->presi), QStringList{"e4"});
}

TEST(IngestioneBuste, StartsOnlyWithADeviceIdAndStopsForGood)
{
    Banco banco;
    // No device id while the secure store refuses: nothing starts, a later start may.
    banco.scrigno.rifiutaLettura = true;
    banco.ingestione->alRisveglio();
    banco.avvia();
    EXPECT_FALSE(banco.ingestione->avviata());
    EXPECT_EQ(banco.presa.iscrizioni, 0);
    EXPECT_TRUE(banco.presa.inviati.empty());
    banco.scrigno.rifiutaLettura = false;

    // Stored rows and the stored cursor set the read point.
    const Json aperta = banco.inviata(8, "conv-a", Json{{"testo", "otto"}});
    banco.preferenze->setInt(chiaveCursoreBuste(banco.id()), 4);
    const QList<BustaInArrivo> buste = BustaInArrivo::elencoDaJson(Json::array({aperta}));
    banco.deposito->presi = veltest::waitOrThrow(banco.sessione->apriLotto(buste, kStudio));
    ASSERT_TRUE(banco.deposito->presi.value(0).aperta);
    banco.avvia();
    banco.avvia();
    EXPECT_EQ(banco.presa.iscrizioni, 1);
    EXPECT_EQ(banco.presa.diTipo("HELLO").size(), 1u);
    EXPECT_EQ(banco.ingestione->cursore(), 4);
    EXPECT_EQ(banco.ingestione->puntoDiLettura(), 8);
    banco.presa.arriva("READY", Json{{"cursore", 2}});
    EXPECT_EQ(banco.presa.inviati.back().dump(), pull(8).dump());
    EXPECT_EQ(banco.cursoreSalvato(), 4);

    banco.ingestione->spegni();
    EXPECT_FALSE(banco.presa.gestore);
    EXPECT_EQ(banco.ingestione->memoria().quante(), 0);
    const std::size_t inviati = banco.presa.inviati.size();
    banco.avvia();
    banco.ingestione->alRisveglio();
    banco.ingestione->saluta();
    veltest::waitOrThrow(banco.ingestione->riconcilia());
    EXPECT_EQ(banco.presa.inviati.size(), inviati);
    EXPECT_TRUE(banco.relay.ritiri.empty());
}

} // namespace ingestione_buste_test
