#include "vl_studio/core/envelopes/buste_ospitanti.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/test_support.h"
#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <mutex>

namespace buste_ospitanti_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kProprio = QStringLiteral("studio-1");

// An envelope no key opens: it becomes a closed row, which never holds confirmation back.
Json bustaOspite(qint64 seq, const std::string& conv)
{
    return Json{{"env_id", "h" + std::to_string(seq)}, {"seq", seq},
                {"conv_ref", conv},                    {"sender_device", "altro"},
                {"epoca", 4},                          {"kind", codiceDi(GenereBusta::testo)},
                {"ciphertext", "AAAA"},
                {"creata_il", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
}

// One relay queue per host studio.
struct RelayOspiti {
    std::mutex mutex;
    std::map<std::string, Json> code;
    std::vector<std::pair<std::string, qint64>> ritiri;
    std::vector<std::pair<std::string, qint64>> conferme;
    qint64 riduciConferma = 0;
    bool guasto = false;

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (richiesta.path == "/relay/keys/wraps")
            return veltest::json(200, Json{{"wraps", Json::array()}, {"epoca_corrente", 4}});
        if (richiesta.path == "/relay/envelopes" && richiesta.method == "GET") {
            if (guasto)
                return veltest::json(500, Json{{"error", "interno"}});
            const QUrlQuery query(QString::fromStdString(richiesta.query));
            const std::string ospite = query.queryItemValue(QStringLiteral("studio_ospitante")).toStdString();
            const qint64 dopo = query.queryItemValue(QStringLiteral("dopo_seq")).toLongLong();
            ritiri.emplace_back(ospite, dopo);
            Json pagina = Json::array();
            for (const auto& busta : code[ospite])
                if (busta["seq"].get<qint64>() > dopo && pagina.size() < 100)
                    pagina.push_back(busta);
            return veltest::json(200, Json{{"buste", pagina}});
        }
        if (richiesta.path == "/relay/envelopes/ack") {
            const Json corpo = veltest::corpoDi(richiesta);
            const qint64 finoA = corpo["fino_a"].get<qint64>();
            conferme.emplace_back(corpo.value("studio_ospitante", std::string()), finoA);
            return veltest::json(200, Json{{"cursore", finoA - riduciConferma}});
        }
        return veltest::json(404, Json{{"error", "rotta"}});
    }

    size_t quantiRitiri()
    {
        std::lock_guard lock(mutex);
        return ritiri.size();
    }
};

struct BancoOspiti {
    std::unique_ptr<velplat::Preferences> preferenze = velplat::Preferences::inMemory();
    RelayOspiti relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    veltest::ScrignoDiProva scrigno;
    std::shared_ptr<ApiClient> client = veltest::clientVerso(server.origin());
    std::shared_ptr<SessioneBuste> sessione = std::make_shared<SessioneBuste>(client, scrigno);
    const long riferimentiAlClient = client.use_count();
    IngestioneBuste::GestoreEventi gestore;
    QList<QSet<QString>> segnali;
    int ripescaggi = 0;
    std::unique_ptr<BusteOspitanti> ospitanti;

    BancoOspiti()
    {
        DevicePreferences::setInstance(preferenze.get());
        auto alSicuro = [](QString) -> QCoro::Task<bool> { co_return true; };
        auto ripesca = [this](QList<RigaDaBusta>) -> QCoro::Task<> {
            ++ripescaggi;
            co_return;
        };
        auto iscrivi = [this](IngestioneBuste::GestoreEventi g) {
            gestore = std::move(g);
            return std::function<void()>([this]() { gestore = nullptr; });
        };
        auto segnale = [this](const QSet<QString>& refs) { segnali << refs; };
        ospitanti = std::make_unique<BusteOspitanti>(alSicuro, iscrivi, ripesca, sessione, QStringLiteral(" studio-1 "),
                                                     segnale);
    }
    ~BancoOspiti()
    {
        ospitanti->chiudi();
        veltest::waitUntil([this]() { return client.use_count() <= riferimentiAlClient; });
        ospitanti.reset();
        DevicePreferences::setInstance(nullptr);
    }

    void accoda(const std::string& ospite, qint64 da, qint64 a, const std::string& conv)
    {
        std::lock_guard lock(relay.mutex);
        for (qint64 seq = da; seq <= a; ++seq)
            relay.code[ospite].push_back(bustaOspite(seq, conv));
    }
    void aggiorna(QSet<QString> ids) { veltest::waitOrThrow(ospitanti->aggiorna(std::move(ids))); }
};

} // namespace

TEST(BusteOspitantiElenco, TakesHostIdsOnlyFromCompleteItems)
{
    const Json elenco = Json::array({
        Json{{"relay_conv_ref", "c1"}, {"host_studio_id", " host-a "}},
        Json{{"relay_conv_ref", "  "}, {"host_studio_id", "host-b"}},
        Json{{"relay_conv_ref", "c3"}, {"host_studio_id", ""}},
        Json{{"relay_conv_ref", "c4"}},
        Json("non un oggetto"),
        Json{{"relay_conv_ref", "c5"}, {"host_studio_id", "host-a"}},
        Json{{"relay_conv_ref", "c6"}, {"host_studio_id", "host-c"}},
    });
    EXPECT_EQ(BusteOspitanti::ospitantiDaElenco(elenco), (QSet<QString>{"host-a", "host-c"}));
    EXPECT_TRUE(BusteOspitanti::ospitantiDaElenco(Json::object()).isEmpty());
}

TEST(BusteOspitantiGiro, PullsPagesConfirmsAndSignalsPerHost)
{
    BancoOspiti banco;
    banco.accoda("host-a", 1, 150, "conv-a");
    banco.aggiorna({QStringLiteral("host-a"), QStringLiteral(" studio-1 "), QString()});

    EXPECT_EQ(banco.ospitanti->seguiti(), QSet<QString>{"host-a"});
    const std::vector<std::pair<std::string, qint64>> attesi = {{"host-a", 0}, {"host-a", 100}};
    EXPECT_EQ(banco.relay.ritiri, attesi);
    EXPECT_EQ(banco.ospitanti->memoriaDi("host-a").quante(), 150);
    ASSERT_EQ(banco.relay.conferme.size(), 1u);
    EXPECT_EQ(banco.relay.conferme[0], std::make_pair(std::string("host-a"), qint64(150)));
    EXPECT_EQ(banco.ospitanti->cursoreDi("host-a"), 150);
    EXPECT_EQ(banco.ripescaggi, 1);
    ASSERT_EQ(banco.segnali.size(), 1);
    EXPECT_EQ(banco.segnali[0], QSet<QString>{"conv-a"});

    // The same set again starts no pass.
    const size_t ritiri = banco.relay.quantiRitiri();
    banco.aggiorna({QStringLiteral("host-a")});
    EXPECT_EQ(banco.relay.quantiRitiri(), ritiri);
}

TEST(BusteOspitantiGiro, DroppedHostForgetsRowsAndStartsOverWhenBack)
{
    BancoOspiti banco;
    banco.accoda("host-a", 1, 3, "conv-a");
    banco.aggiorna({QStringLiteral("host-a")});
    ASSERT_EQ(banco.ospitanti->cursoreDi("host-a"), 3);

    banco.aggiorna({});
    EXPECT_TRUE(banco.ospitanti->seguiti().isEmpty());
    EXPECT_EQ(banco.ospitanti->cursoreDi("host-a"), -1);
    EXPECT_EQ(banco.ospitanti->memoriaDi("host-a").quante(), 0);

    banco.aggiorna({QStringLiteral("host-a")});
    ASSERT_GE(banco.relay.ritiri.size(), 2u);
    EXPECT_EQ(banco.relay.ritiri[banco.relay.ritiri.size() - 2], std::make_pair(std::string("host-a"), qint64(0)));
    EXPECT_EQ(banco.ospitanti->memoriaDi("host-a").quante(), 3);
}

TEST(BusteOspitantiGiro, EventsStartPassesOnlyForFollowedHosts)
{
    BancoOspiti banco;
    banco.aggiorna({QStringLiteral("host-a")});
    ASSERT_TRUE(banco.gestore);
    const size_t prima = banco.relay.quantiRitiri();

    banco.gestore(QStringLiteral("relay:pending_ospitante"), Json{{"ospitante", "host-z"}});
    banco.gestore(QStringLiteral("relay:pending"), Json{{"ospitante", "host-a"}});
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.relay.quantiRitiri(), prima);

    banco.accoda("host-a", 1, 2, "conv-b");
    banco.gestore(QStringLiteral("relay:pending_ospitante"), Json{{"ospitante", " host-a "}});
    EXPECT_TRUE(veltest::waitUntil([&]() { return banco.ospitanti->cursoreDi("host-a") == 2; }));
    EXPECT_EQ(banco.segnali.back(), QSet<QString>{"conv-b"});

    banco.ospitanti->chiudi();
    EXPECT_FALSE(banco.gestore);
    EXPECT_TRUE(banco.ospitanti->seguiti().isEmpty());
}

TEST(BusteOspitantiGiro, RecordsTheRelaysLowerCursorAndStopsQuietlyOnRelayFailure)
{
    BancoOspiti banco;
    banco.relay.riduciConferma = 2;
    banco.accoda("host-a", 1, 5, "conv-a");
    banco.aggiorna({QStringLiteral("host-a")});
    EXPECT_EQ(banco.ospitanti->cursoreDi("host-a"), 3);

    banco.relay.guasto = true;
    banco.accoda("host-b", 1, 5, "conv-b");
    const QSet<QString> cambiate = veltest::waitOrThrow(banco.ospitanti->giro(QStringLiteral("host-b")));
    EXPECT_TRUE(cambiate.isEmpty());
    EXPECT_EQ(banco.relay.conferme.size(), 1u);
    EXPECT_EQ(banco.segnali.size(), 1);
    EXPECT_EQ(banco.ospitanti->cursoreDi("host-b"), -1);
}

} // namespace buste_ospitanti_test
