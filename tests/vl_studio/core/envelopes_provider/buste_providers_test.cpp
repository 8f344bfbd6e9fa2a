#include "vl_studio/core/envelopes_provider/buste_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/local_store/chiavi_deposito.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/test_support.h"
#include "tests/support/banco_relay.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace buste_providers_test {

using namespace vl;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// The session as the notifier would hold it; tests sign in and out through it.
class SessioneFinta final : public AuthNotifier {
public:
    AuthState build(velplat::Ref&) override { return statoPer(QStringLiteral("studio-1")); }
    void passaA(const QString& studio) { setState(statoPer(studio)); }

    static AuthState statoPer(const QString& studio)
    {
        AuthState stato;
        stato.isAuthenticated = !studio.isEmpty();
        stato.role = studio.isEmpty() ? AuthRole::none : AuthRole::admin;
        if (!studio.isEmpty())
            stato.studioId = studio;
        return stato;
    }
};

// The socket end of the back end: keeps every text frame it receives.
class PresaDiProva {
public:
    PresaDiProva()
        : m_server(QStringLiteral("buste"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this]() {
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                // The caller owns an accepted connection: the server deletes it with itself.
                socket->setParent(&m_server);
                m_prese.push_back(socket);
                QObject::connect(socket, &QWebSocket::textMessageReceived, &m_server,
                                 [this](const QString& testo) { ricevuti.push_back(Json::parse(testo.toStdString())); });
            }
        });
    }
    quint16 porta() const { return m_server.serverPort(); }
    int quantiDiTipo(const std::string& tipo) const
    {
        return int(std::count_if(ricevuti.begin(), ricevuti.end(), [&](const Json& f) { return f["type"] == tipo; }));
    }

    std::vector<Json> ricevuti;

private:
    QWebSocketServer m_server;
    std::vector<QPointer<QWebSocket>> m_prese;
};

class CicloFinto final : public CicloDiVita {
public:
    StatoApp stato() const override { return m_stato; }
    void vai(StatoApp stato)
    {
        m_stato = stato;
        Q_EMIT cambiato(stato);
    }

private:
    StatoApp m_stato = StatoApp::resumed;
};

struct BancoProvider {
    QTemporaryDir cartella;
    std::unique_ptr<velplat::Preferences> preferenze = velplat::Preferences::inMemory();
    veltest::FakeBackEnd server{[](const veltest::SeenRequest& richiesta, int indice) {
        veltest::FakeAnswer risposta = richiesta.path == "/dash/ws-ticket"
            ? veltest::json(200, Json{{"ticket", "t" + std::to_string(indice)}})
            : richiesta.path == "/dash/novita" ? veltest::json(200, Json{{"ok", true}, {"tutto", true}})
                                               : veltest::json(404, Json{{"error", "rotta"}});
        // A kept-alive connection would hold the fake back end's stop.
        risposta.headers.emplace_back("Connection", "close");
        return risposta;
    }};
    std::shared_ptr<ApiClient> client = veltest::clientVerso(server.origin());
    std::shared_ptr<veltest::ScrignoDiProva> scrigno = std::make_shared<veltest::ScrignoDiProva>();
    PresaDiProva presa;
    CicloFinto ciclo;
    std::shared_ptr<WsService> socket;
    std::unique_ptr<velplat::ProviderContainer> container;

    BancoProvider()
    {
        DevicePreferences::setInstance(preferenze.get());
        WsService::Config config;
        const quint16 porta = presa.porta();
        ApiClient* grezzo = client.get();
        config.indirizzo = [grezzo, porta](const QString& ticket) {
            QUrl url(grezzo->wsUrlWithTicket(ticket));
            url.setPort(porta);
            return url;
        };
        socket = std::make_shared<WsService>(client, std::move(config));
        auto fileSystem = std::make_shared<IoMediaFileSystem>(velplat::AppFolders(cartella.path()));
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            apiClientProvider.overrideWithValue(client),
            authProvider.overrideWith([] { return std::make_unique<SessioneFinta>(); }),
            wsServiceProvider.overrideWithValue(socket),
            scrignoDispositivoProvider.overrideWithValue(scrigno),
            mediaFileSystemProvider.overrideWithValue(fileSystem),
            cicloDiVitaBusteProvider.overrideWithValue(&ciclo),
        });
    }
    ~BancoProvider()
    {
        container.reset();
        socket->dispose();
        DevicePreferences::setInstance(nullptr);
    }

    // What the session notifier does on a change of account.
    void passaA(const QString& studio)
    {
        if (studio.isEmpty())
            client->clearSession();
        else
            client->setSession(QStringLiteral("tok"), studio, QStringLiteral("admin"));
        static_cast<SessioneFinta&>(container->readNotifier(authProvider)).passaA(studio);
    }
};

} // namespace

TEST(BusteProviderTest, EnvelopeObjectsAreRebuiltWhenTheSessionChanges)
{
    BancoProvider banco;
    velplat::ProviderContainer& c = *banco.container;
    const auto sessione = c.read(sessioneBusteProvider);
    const auto ingestione = c.read(ingestioneBusteProvider);
    const auto ospitanti = c.read(busteOspitantiProvider);
    const auto invio = c.read(invioClienteBusteProvider);
    ASSERT_TRUE(sessione && ingestione && ospitanti && invio);
    EXPECT_EQ(c.read(sessioneBusteProvider), sessione);
    EXPECT_EQ(c.read(ingestioneBusteProvider), ingestione);

    banco.passaA(QStringLiteral("studio-2"));
    EXPECT_NE(c.read(sessioneBusteProvider), sessione);
    EXPECT_NE(c.read(ingestioneBusteProvider), ingestione);
    EXPECT_NE(c.read(busteOspitantiProvider), ospitanti);
    EXPECT_NE(c.read(invioClienteBusteProvider), invio);
    EXPECT_TRUE(ingestione->spenta());

    const auto delSecondo = c.read(ingestioneBusteProvider);
    banco.passaA(QString());
    // Signing out tears the intake down at once through the session notifier's seam.
    invalidateBuste(c);
    EXPECT_TRUE(delSecondo->spenta());
    // Signed out: an intake for no studio never starts.
    veltest::waitOrThrow(c.read(ingestioneBusteProvider)->avvia());
    EXPECT_FALSE(c.read(ingestioneBusteProvider)->avviata());
}

TEST(BusteProviderTest, TheIntakeGreetsTheRelayWhenTheSocketOpensAndOnReturn)
{
    BancoProvider banco;
    velplat::ProviderContainer& c = *banco.container;
    veltest::waitOrThrow(avviaIngestioneBuste(c));
    const auto ingestione = c.read(ingestioneBusteProvider);
    ASSERT_TRUE(ingestione->avviata());
    ASSERT_FALSE(ingestione->deviceId().isEmpty());
    EXPECT_EQ(banco.presa.quantiDiTipo("HELLO"), 0);

    banco.socket->connect();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.presa.quantiDiTipo("HELLO") == 1; }));
    EXPECT_EQ(banco.presa.ricevuti.back()["device_id"], ingestione->deviceId().toStdString());

    banco.ciclo.vai(StatoApp::inactive);
    banco.ciclo.vai(StatoApp::resumed);
    EXPECT_TRUE(veltest::waitUntil([&] { return banco.presa.quantiDiTipo("HELLO") == 2; }));

    // Signing out drops the intake: it stops, and a return to the foreground greets no more.
    invalidateBuste(c);
    EXPECT_TRUE(ingestione->spenta());
    banco.ciclo.vai(StatoApp::inactive);
    banco.ciclo.vai(StatoApp::resumed);
    EXPECT_FALSE(veltest::waitUntil([&] { return banco.presa.quantiDiTipo("HELLO") > 2; }, 300ms));
}

TEST(BusteProviderTest, TheLocalStoreOpensOnceOrIsAbsentForTheRun)
{
    for (const bool rifiuta : {false, true}) {
        SCOPED_TRACE(rifiuta ? "secure store refusing" : "secure store working");
        BancoProvider banco;
        banco.scrigno->rifiutaLettura = rifiuta;
        const auto deposito = veltest::waitOrThrow(banco.container->readFuture(depositoLocaleProvider));
        EXPECT_EQ(deposito != nullptr, !rifiuta);
        if (deposito) {
            EXPECT_TRUE(deposito->aperto());
        }
        EXPECT_EQ(veltest::waitOrThrow(banco.container->readFuture(depositoLocaleProvider)), deposito);
    }
}

TEST(BusteProviderTest, MediaCacheAndClientAreOneForTheApplication)
{
    BancoProvider banco;
    velplat::ProviderContainer& c = *banco.container;
    const auto cache = c.read(mediaCacheProvider);
    const auto client = c.read(encryptedMediaClientProvider);
    ASSERT_TRUE(cache && client);
    banco.passaA(QStringLiteral("studio-2"));
    EXPECT_EQ(c.read(mediaCacheProvider), cache);
    EXPECT_EQ(c.read(encryptedMediaClientProvider), client);
    // The cache keeps its key in the device's secure store.
    veltest::waitOrThrow(cache->ensureReady());
    EXPECT_TRUE(veltest::waitOrThrow(banco.scrigno->containsKey(kChiaveMadreDeposito)));
}

} // namespace buste_providers_test
