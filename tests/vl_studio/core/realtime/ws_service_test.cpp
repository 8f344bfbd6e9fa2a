#include "vl_studio/core/realtime/ws_service.h"

#include "vl_studio/core/demo/modalita_prova.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/api/fake_clock.h"

#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ws_service_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The socket end of the back end, on 127.0.0.1.
class SocketServer {
public:
    SocketServer()
        : m_server(QStringLiteral("test"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this]() {
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                // The caller owns an accepted connection: the server deletes it with itself.
                socket->setParent(&m_server);
                m_connessioni.push_back(socket);
                m_indirizzi.push_back(socket->requestUrl());
                QObject::connect(socket, &QWebSocket::textMessageReceived, &m_server,
                                 [this](const QString& text) { m_ricevuti.push_back(text); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    int connessioni() const { return static_cast<int>(m_connessioni.size()); }
    QWebSocket* ultima() const { return m_connessioni.back(); }
    const std::vector<QUrl>& indirizzi() const { return m_indirizzi; }
    const std::vector<QString>& ricevuti() const { return m_ricevuti; }

private:
    QWebSocketServer m_server;
    std::vector<QPointer<QWebSocket>> m_connessioni;
    std::vector<QUrl> m_indirizzi;
    std::vector<QString> m_ricevuti;
};

// Every answer closes its connection: a kept-alive one would hold the fake back end's stop
// until its idle limit.
veltest::FakeBackEnd::Responder chiudendo(veltest::FakeBackEnd::Responder responder)
{
    return [responder](const veltest::SeenRequest& request, int index) {
        veltest::FakeAnswer risposta = responder(request, index);
        risposta.headers.emplace_back("Connection", "close");
        return risposta;
    };
}

const vl::IstanteLocale kT = vl::IstanteLocale(std::chrono::milliseconds(1'600'000'000'000));

// A service on a signed-in client, a fake back end and a socket server, with a clock the test
// moves and reconnection waits that are recorded and short.
struct Banco {
    explicit Banco(veltest::FakeBackEnd::Responder novita = {})
        : backEnd(chiudendo([novita](const veltest::SeenRequest& request, int index) {
            if (request.path == "/dash/ws-ticket")
                return veltest::answer(200, Json{{"ticket", "t+" + std::to_string(index)}}.dump());
            if (request.path == "/dash/novita" && novita)
                return novita(request, index);
            return veltest::answer(200, Json{{"ok", true}, {"tutto", true}}.dump());
        }))
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = backEnd.origin();
        client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok-1"), QStringLiteral("studio-1"), QStringLiteral("admin"));
    }

    std::unique_ptr<vl::WsService> avvia() { return avvia(vl::WsService::Config()); }
    std::unique_ptr<vl::WsService> avvia(vl::WsService::Config config)
    {
        const quint16 port = sockets.port();
        auto* clientGrezzo = client.get();
        config.indirizzo = [clientGrezzo, port](const QString& ticket) {
            QUrl url(clientGrezzo->wsUrlWithTicket(ticket));
            url.setPort(port);
            return url;
        };
        if (!config.attesa) {
            config.attesa = [tentativi = tentativi](int tentativo) {
                tentativi->push_back(tentativo);
                return 5ms;
            };
        }
        config.orologio = [adesso = adesso]() { return *adesso; };
        auto service = std::make_unique<vl::WsService>(client, std::move(config));
        QObject::connect(&service->events(), &vl::WsEventStream::evento, &contesto,
                         [this](const vl::WsEvent& event) { eventi.push_back(event); });
        QObject::connect(&service->events(), &vl::WsEventStream::finito, &contesto, [this]() { finito = true; });
        return service;
    }

    int quanti(const QString& tipo) const
    {
        return static_cast<int>(std::count_if(eventi.begin(), eventi.end(),
                                              [&](const vl::WsEvent& event) { return event.type == tipo; }));
    }

    std::vector<veltest::SeenRequest> richieste(const std::string& path) const
    {
        std::vector<veltest::SeenRequest> trovate;
        for (const auto& request : backEnd.seen()) {
            if (request.path == path)
                trovate.push_back(request);
        }
        return trovate;
    }

    veltest::FakeBackEnd backEnd;
    SocketServer sockets;
    std::shared_ptr<vl::ApiClient> client;
    std::shared_ptr<vl::IstanteLocale> adesso = std::make_shared<vl::IstanteLocale>(kT);
    std::shared_ptr<std::vector<int>> tentativi = std::make_shared<std::vector<int>>();
    QObject contesto;
    std::vector<vl::WsEvent> eventi;
    bool finito = false;
};

TEST(WsService, ReconnectionWaitsFollowTheBackOffTable)
{
    struct Case {
        int tentativo;
        qint64 minimo;
        qint64 massimo;
    };
    const Case cases[] = {
        {0, 1000, 1200},   {1, 1000, 1200},   {2, 2000, 2400},   {3, 4000, 4800},
        {4, 5000, 6000},   {15, 5000, 6000},  {16, 15000, 18000}, {40, 15000, 18000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tentativo);
        EXPECT_EQ(vl::attesaPrimaDiRiprovare(c.tentativo, 0.0).count(), c.minimo);
        EXPECT_EQ(vl::attesaPrimaDiRiprovare(c.tentativo, 0.5).count(), (c.minimo + c.massimo) / 2);
        EXPECT_EQ(vl::attesaPrimaDiRiprovare(c.tentativo, 0.9999999).count(), c.massimo);
        for (int draw = 0; draw < 200; ++draw) {
            const qint64 attesa = vl::attesaPrimaDiRiprovare(c.tentativo).count();
            EXPECT_GE(attesa, c.minimo);
            EXPECT_LE(attesa, c.massimo);
        }
    }
    // Jitter rounds halves away from zero: 1000 * 0.2 * 0.0025 = 0.5.
    EXPECT_EQ(vl::attesaPrimaDiRiprovare(1, 0.0025).count(), 1001);
}

TEST(WsService, ATicketIsAskedBeforeTheSocketOpensWithIt)
{
    Banco banco;
    auto service = banco.avvia();
    service->connect();
    service->connect();

    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:in_pari")) == 1; }));
    ASSERT_EQ(banco.sockets.connessioni(), 1);
    const auto seen = banco.backEnd.seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/dash/ws-ticket");
    EXPECT_EQ(seen[0].header("X-Dash-Token"), "tok-1");
    const QUrl indirizzo = banco.sockets.indirizzi().at(0);
    EXPECT_EQ(indirizzo.path(), QStringLiteral("/dash/ws"));
    EXPECT_EQ(indirizzo.query(QUrl::FullyEncoded), QStringLiteral("ticket=t%2B0"));
    EXPECT_FALSE(indirizzo.query().contains(QStringLiteral("tok-1")));

    ASSERT_EQ(banco.eventi.size(), 2u);
    EXPECT_EQ(banco.eventi[0].type, QStringLiteral("ws:aperto"));
    EXPECT_EQ(banco.eventi[0].data, Json::object());
    EXPECT_EQ(banco.eventi[1].data, vl::inPariTutto());
    // The first opening after sign-in asks for everything.
    const auto novita = banco.richieste("/dash/novita");
    ASSERT_EQ(novita.size(), 1u);
    EXPECT_EQ(novita[0].query, "");
    EXPECT_TRUE(banco.tentativi->empty());
}

TEST(WsService, APingGoesOutEveryInterval)
{
    Banco banco;
    vl::WsService::Config config;
    config.intervalloPing = 20ms;
    auto service = banco.avvia(config);
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.sockets.ricevuti().size() >= 3; }));
    for (const QString& frame : banco.sockets.ricevuti())
        EXPECT_EQ(Json::parse(frame.toStdString()), (Json{{"type", "ping"}}));
    EXPECT_EQ(banco.sockets.connessioni(), 1);
}

TEST(WsService, TextFramesBecomeEventsAndUnreadableOnesAreDropped)
{
    Banco banco;
    auto service = banco.avvia();
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:in_pari")) == 1; }));

    const Json messaggio{{"type", "chat:message"},
                         {"message", {{"sender_type", "client"}, {"wa_user_id", "39333"}, {"text", "ciao"}}}};
    QWebSocket* socket = banco.sockets.ultima();
    socket->sendTextMessage(QString::fromStdString(messaggio.dump()));
    socket->sendTextMessage(QStringLiteral(R"({"a":1})"));
    socket->sendTextMessage(QStringLiteral(R"({"type":5})"));
    socket->sendTextMessage(QStringLiteral("[1,2]"));
    socket->sendTextMessage(QStringLiteral("{not json"));
    socket->sendBinaryMessage(QByteArrayLiteral(R"({"type":"booking:update"})"));
    socket->sendTextMessage(QStringLiteral(R"({"type":"sezione:cambiata","sezione":"studio"})"));

    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("sezione:cambiata")) == 1; }));
    std::vector<vl::WsEvent> frame(banco.eventi.begin() + 2, banco.eventi.end());
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].type, QStringLiteral("chat:message"));
    EXPECT_EQ(frame[0].data, messaggio);
    EXPECT_EQ(frame[1].type, QStringLiteral("unknown"));
    EXPECT_EQ(frame[1].data, (Json{{"a", 1}}));
    EXPECT_EQ(frame[2].data.value("sezione", ""), "studio");
    EXPECT_EQ(banco.sockets.connessioni(), 1);
}

TEST(WsService, TheAttemptCountResetsOnlyAfterThirtySecondsAlive)
{
    Banco banco;
    auto service = banco.avvia();
    service->connect();
    // Lives 10 s, 10 s, then 45 s before the back end drops it.
    const std::chrono::seconds vite[] = {10s, 10s, 45s};
    int attesi = 1;
    for (const auto vita : vite) {
        ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:aperto")) == attesi; }));
        *banco.adesso += vita;
        banco.sockets.ultima()->close();
        ++attesi;
    }
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:aperto")) == attesi; }));
    EXPECT_EQ(*banco.tentativi, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(banco.sockets.connessioni(), 4);
}

TEST(WsService, AReconnectionAsksWhatChangedSinceTheLoss)
{
    Banco banco([](const veltest::SeenRequest& request, int) {
        if (request.query.empty())
            return veltest::answer(200, Json{{"ok", true}, {"adesso", 1'700'000'000'000}, {"tutto", true}}.dump());
        return veltest::answer(200, Json{{"ok", true},
                                         {"adesso", 1'700'000'600'000},
                                         {"tutto", false},
                                         {"sezioni", {"magazzino"}}}
                                        .dump());
    });
    auto service = banco.avvia();
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:in_pari")) == 1; }));

    *banco.adesso = kT + 10min;
    banco.sockets.ultima()->close();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:in_pari")) == 2; }));

    const auto novita = banco.richieste("/dash/novita");
    ASSERT_EQ(novita.size(), 2u);
    EXPECT_EQ(novita[0].query, "");
    EXPECT_EQ(novita[1].query, "dal=1700000555000");
    EXPECT_EQ(banco.eventi.back().data, (Json{{"tutto", false}, {"sezioni", {"magazzino"}}}));
    EXPECT_EQ(banco.sockets.connessioni(), 2);
    EXPECT_EQ(banco.richieste("/dash/ws-ticket").size(), 2u);
}

TEST(WsService, AMissingTicketMeansNoSocketAndALaterAttempt)
{
    struct Case {
        int status;
        bool sondaLaSessione;
    };
    const Case cases[] = {{500, false}, {401, true}, {429, false}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto tickets = std::make_shared<int>(0);
        veltest::FakeBackEnd backEnd(chiudendo([c, tickets](const veltest::SeenRequest& request, int) {
            if (request.path != "/dash/ws-ticket")
                return veltest::answer(200, "{}");
            // The first ticket is refused (or comes empty), the second one is good.
            if ((*tickets)++ == 0)
                return veltest::answer(c.status, c.status == 200 ? R"({"ticket":"  "})" : R"({"error":"x"})",
                                       {{"Retry-After", "0"}});
            return veltest::answer(200, R"({"ticket":"buono"})");
        }));
        Banco banco;
        vl::ApiClient::Config config;
        config.builtInBaseUrl = backEnd.origin();
        // The 429 pause is recorded but not spent.
        const veltest::FakeApiClock orologio;
        config.clock = orologio.clock();
        banco.client = std::make_shared<vl::ApiClient>(config);
        banco.client->setSession(QStringLiteral("tok-1"), QStringLiteral("studio-1"), QStringLiteral("admin"));
        auto service = banco.avvia();
        service->connect();
        ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:aperto")) == 1; }));
        EXPECT_EQ(banco.sockets.connessioni(), 1);
        EXPECT_EQ(banco.sockets.indirizzi().at(0).query(), QStringLiteral("ticket=buono"));
        EXPECT_EQ(*banco.tentativi, std::vector<int>{1});
        bool sondata = false;
        for (const auto& request : backEnd.seen())
            sondata = sondata || request.path == "/dash/auth/me";
        EXPECT_EQ(sondata, c.sondaLaSessione);
    }
}

TEST(WsService, DisconnectCancelsThePendingAttemptAndRestartsTheBackOff)
{
    veltest::FakeBackEnd rifiuta(
        chiudendo([](const veltest::SeenRequest&, int) { return veltest::answer(500, "{}"); }));
    Banco banco;
    vl::ApiClient::Config config;
    config.builtInBaseUrl = rifiuta.origin();
    banco.client = std::make_shared<vl::ApiClient>(config);
    banco.client->setSession(QStringLiteral("tok-1"), QStringLiteral("studio-1"), QStringLiteral("admin"));
    vl::WsService::Config lento;
    auto tentativi = banco.tentativi;
    lento.attesa = [tentativi](int tentativo) {
        tentativi->push_back(tentativo);
        return 1h;
    };
    auto service = banco.avvia(lento);
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return tentativi->size() == 1; }));
    service->disconnect();
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return tentativi->size() == 2; }));
    EXPECT_EQ(*tentativi, (std::vector<int>{1, 1}));
    EXPECT_EQ(rifiuta.seen().size(), 2u);
}

TEST(WsService, NothingOpensSignedOutOrInTheDemo)
{
    Banco banco;
    vl::WsService::Config prova;
    prova.demoActive = [] { return true; };
    auto inProva = banco.avvia(prova);
    inProva->connect();
    banco.client->clearSession();
    auto fuori = banco.avvia();
    fuori->connect();
    QCoreApplication::processEvents();
    EXPECT_TRUE(banco.backEnd.seen().empty());
}

TEST(WsService, TheDemosEventsReachTheListenersOnlyWhileItIsOn)
{
    Banco banco;
    auto service = banco.avvia();
    const Json risposta{{"type", "chat:message"}, {"message", {{"text", "Perfetto, a giovedi"}}}};

    vl::ModalitaProva::emettiEvento(risposta);
    // The demo's events reach their listeners through queued calls: delivered here.
    veltest::processPostedEvents();
    EXPECT_TRUE(banco.eventi.empty()) << "demo off: nothing";

    vl::ModalitaProva::accendi();
    vl::ModalitaProva::emettiEvento(risposta);
    vl::ModalitaProva::emettiEvento(Json{{"message", "senza tipo"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.eventi.size() == 2; }));
    vl::ModalitaProva::spegni();
    EXPECT_EQ(banco.eventi[0].type, QStringLiteral("chat:message"));
    EXPECT_EQ(banco.eventi[0].data, risposta);
    EXPECT_EQ(banco.eventi[1].type, QStringLiteral("unknown"));
    EXPECT_TRUE(banco.backEnd.seen().empty()) << "the demo never reaches the network";
}

TEST(WsService, DisposeEndsTheStream)
{
    Banco banco;
    auto service = banco.avvia();
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.quanti(QStringLiteral("ws:in_pari")) == 1; }));
    service->dispose();
    service->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.finito; }));
    EXPECT_TRUE(service->isDisposed());
    EXPECT_EQ(banco.sockets.connessioni(), 1);
    EXPECT_EQ(banco.richieste("/dash/ws-ticket").size(), 1u);
}

} // namespace

} // namespace ws_service_test
