#include "vl_studio/core/realtime/ws_service.h"

#include "vl_studio/core/demo/modalita_prova.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_api.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebSocket>

#include <cmath>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr auto kVitaCheAzzeraITentativi = 30s;

} // namespace

std::chrono::milliseconds attesaPrimaDiRiprovare(int tentativo, double caso)
{
    const int n = std::max(tentativo, 1);
    qint64 base = 15000;
    if (n <= 3)
        base = qint64(1000) << (n - 1);
    else if (n <= 15)
        base = 5000;
    const qint64 jitter = std::llround(static_cast<double>(base) * 0.2 * caso);
    return std::chrono::milliseconds(base + jitter);
}

std::chrono::milliseconds attesaPrimaDiRiprovare(int tentativo)
{
    return attesaPrimaDiRiprovare(tentativo, QRandomGenerator::global()->generateDouble());
}

struct WsService::Impl {
    std::shared_ptr<ApiClient> client;
    Config config;
    // Context of every socket and timer connection: destroying it cuts them all.
    std::unique_ptr<QObject> contesto = std::make_unique<QObject>();
    // Deleted later, so the subscribers still receive what was queued before the end.
    struct PiuTardi {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    std::unique_ptr<WsEventStream, PiuTardi> eventi{new WsEventStream()};
    std::unique_ptr<QTimer> ping = std::make_unique<QTimer>();
    std::unique_ptr<QTimer> riconnessione = std::make_unique<QTimer>();
    QWebSocket* canale = nullptr;
    std::optional<QString> tokenCanale;
    int tentativi = 0;
    std::optional<IstanteLocale> connessoAlle;
    std::optional<IstanteLocale> perdita;
    std::optional<OrologioDelServer> orologio;
    bool disposed = false;
    bool connecting = false;
    // Bumped by every shutdown: an opening started before it must not open a channel after it.
    quint64 generazione = 0;

    QString tokenAttuale() const { return config.sessionToken ? config.sessionToken() : QString(); }
    IstanteLocale adesso() const { return config.orologio ? config.orologio() : adessoLocale(); }
};

namespace {

using Impl = WsService::Impl;

void lasciaCanale(Impl& d, bool chiudi)
{
    d.tokenCanale.reset();
    QWebSocket* canale = std::exchange(d.canale, nullptr);
    if (!canale)
        return;
    QObject::disconnect(canale, nullptr, d.contesto.get(), nullptr);
    if (chiudi)
        canale->close();
    canale->deleteLater();
}

QCoro::Task<> apri(std::shared_ptr<Impl> d);

void programmaRiconnessione(Impl& d)
{
    if (d.disposed)
        return;
    d.ping->stop();
    ++d.tentativi;
    const auto attesa = d.config.attesa ? d.config.attesa(d.tentativi) : attesaPrimaDiRiprovare(d.tentativi);
    d.riconnessione->stop();
    d.riconnessione->start(attesa);
}

void spegni(Impl& d)
{
    ++d.generazione;
    d.connecting = false;
    d.ping->stop();
    d.riconnessione->stop();
    d.tentativi = 0;
    lasciaCanale(d, true);
}

void perditaCanale(Impl& d, QWebSocket* canale)
{
    if (canale != d.canale)
        return;
    const IstanteLocale adesso = d.adesso();
    if (!d.perdita)
        d.perdita = adesso;
    lasciaCanale(d, false);
    const auto connessoAlle = std::exchange(d.connessoAlle, std::nullopt);
    if (connessoAlle && adesso - *connessoAlle >= kVitaCheAzzeraITentativi)
        d.tentativi = 0;
    programmaRiconnessione(d);
}

QCoro::Task<> rimettiInPari(std::shared_ptr<Impl> d)
{
    const std::optional<qint64> dal = dalPerLaDomanda(d->orologio, d->perdita);
    d->perdita.reset();
    const std::shared_ptr<ApiClient> client = d->client;
    RichiestaNovita chiedi = [client](QString path, ApiQuery query) {
        return client->get(std::move(path), std::move(query));
    };
    const OrologioLocale orologio = [d]() { return d->adesso(); };
    RisultatoInPari risultato = co_await chiediNovita(std::move(chiedi), dal, orologio);
    if (d->disposed)
        co_return;
    if (risultato.orologio)
        d->orologio = risultato.orologio;
    if (!d->eventi->chiuso())
        d->eventi->emetti(WsEvent{QStringLiteral("ws:in_pari"), risultato.evento});
}

void aperto(const std::shared_ptr<Impl>& d, QWebSocket* canale)
{
    if (d->disposed || d->eventi->chiuso() || canale != d->canale)
        return;
    d->connessoAlle = d->adesso();
    d->eventi->emetti(WsEvent{QStringLiteral("ws:aperto"), Json::object()});
    velplat::start(rimettiInPari(d));
}

void riceviTesto(Impl& d, QWebSocket* canale, const QString& testo)
{
    if (canale != d.canale)
        return;
    try {
        Json frame = Json::parse(testo.toStdString());
        if (!frame.is_object())
            throw std::runtime_error("il messaggio non e' un oggetto JSON");
        QString tipo = QStringLiteral("unknown");
        const auto membro = frame.find("type");
        if (membro != frame.end()) {
            if (!membro->is_string())
                throw std::runtime_error("\"type\" non e' un testo");
            tipo = QString::fromStdString(membro->get<std::string>());
        }
        d.eventi->emetti(WsEvent{tipo, std::move(frame)});
    } catch (const std::exception& error) {
        qInfo().noquote() << "WsService: messaggio non parsabile:" << error.what();
    }
}

void apriCanale(const std::shared_ptr<Impl>& d, const QUrl& indirizzo)
{
    auto* canale = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, d->contesto.get());
    d->canale = canale;
    d->tokenCanale = d->tokenAttuale();
    QObject* contesto = d->contesto.get();
    const std::weak_ptr<Impl> debole = d;
    QObject::connect(canale, &QWebSocket::textMessageReceived, contesto, [debole, canale](const QString& testo) {
        if (const auto d = debole.lock())
            riceviTesto(*d, canale, testo);
    });
    QObject::connect(canale, &QWebSocket::binaryMessageReceived, contesto, [](const QByteArray&) {
        qInfo().noquote() << "WsService: messaggio non parsabile: frame binario";
    });
    const auto perso = [debole, canale]() {
        if (const auto d = debole.lock())
            perditaCanale(*d, canale);
    };
    QObject::connect(canale, &QWebSocket::disconnected, contesto, perso);
    QObject::connect(canale, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), contesto,
                     [perso](QAbstractSocket::SocketError) { perso(); });
    QObject::connect(canale, &QWebSocket::connected, contesto, [debole, canale]() {
        if (const auto d = debole.lock())
            aperto(d, canale);
    });
    canale->open(indirizzo);
    d->ping->start(d->config.intervalloPing);
}

QCoro::Task<> verificaSessione(std::shared_ptr<ApiClient> client)
{
    const AuthApi api(client);
    try {
        co_await api.getMe();
    } catch (...) {
        qInfo().noquote() << "[ws] sessione non confermata:" << velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<> apri(std::shared_ptr<Impl> d)
{
    if (d->disposed || d->connecting)
        co_return;
    d->connecting = true;
    const quint64 generazione = d->generazione;
    lasciaCanale(*d, true);

    QUrl indirizzo;
    bool fallito = false;
    std::optional<int> stato;
    try {
        const QString ticket = co_await d->client->createWsTicket();
        indirizzo = d->config.indirizzo ? d->config.indirizzo(ticket) : QUrl(d->client->wsUrlWithTicket(ticket));
    } catch (const HttpFailure& failure) {
        fallito = true;
        stato = failure.status();
    } catch (...) {
        fallito = true;
    }
    if (d->generazione != generazione)
        co_return;
    if (fallito) {
        qInfo().noquote() << "[ws] nessun biglietto, nuovo tentativo piu' tardi";
        // A refused ticket may mean the session is gone: the probe signs out if so.
        if (stato == 401) {
            co_await verificaSessione(d->client);
            if (d->generazione != generazione)
                co_return;
        }
        programmaRiconnessione(*d);
        d->connecting = false;
        co_return;
    }
    if (d->disposed) {
        d->connecting = false;
        co_return;
    }
    try {
        apriCanale(d, indirizzo);
    } catch (...) {
        d->connecting = false;
        programmaRiconnessione(*d);
        throw;
    }
    d->connecting = false;
}

} // namespace

WsService::WsService(std::shared_ptr<ApiClient> client)
    : WsService(std::move(client), Config())
{
}

WsService::WsService(std::shared_ptr<ApiClient> client, Config config)
    : m_d(std::make_shared<Impl>())
{
    m_d->client = std::move(client);
    m_d->config = std::move(config);
    m_d->riconnessione->setSingleShot(true);
    const std::weak_ptr<Impl> debole = m_d;
    QObject::connect(m_d->riconnessione.get(), &QTimer::timeout, m_d->contesto.get(), [debole]() {
        const auto d = debole.lock();
        if (d && !d->disposed && d->client->isAuthenticated())
            velplat::start(apri(d));
    });
    QObject::connect(m_d->ping.get(), &QTimer::timeout, m_d->contesto.get(), [debole]() {
        const auto d = debole.lock();
        if (d && d->canale)
            d->canale->sendTextMessage(QStringLiteral(R"({"type":"ping"})"));
    });
    // The demo's studio imitates the server's frames; they reach the listeners as they are.
    QObject::connect(&ModalitaProva::segnali(), &ModalitaProva::evento, m_d->contesto.get(),
                     [debole](const Json& evento) {
                         const auto d = debole.lock();
                         if (!d || d->disposed || d->eventi->chiuso() || !ModalitaProva::attiva())
                             return;
                         const auto tipo = evento.find("type");
                         const QString nome = tipo != evento.end() && tipo->is_string()
                                                  ? QString::fromStdString(tipo->get<std::string>())
                                                  : QStringLiteral("unknown");
                         d->eventi->emetti(WsEvent{nome, evento});
                     });
}

WsService::~WsService()
{
    dispose();
}

WsEventStream& WsService::events() const
{
    return *m_d->eventi;
}

void WsService::connect()
{
    Impl& d = *m_d;
    if (d.disposed || !d.client->isAuthenticated() || (d.config.demoActive && d.config.demoActive()) || d.connecting)
        return;
    if (d.canale && d.tokenCanale == d.tokenAttuale())
        return;
    velplat::start(apri(m_d));
}

void WsService::disconnect()
{
    m_d->orologio.reset();
    m_d->perdita.reset();
    spegni(*m_d);
}

void WsService::send(const nlohmann::ordered_json& message)
{
    if (!m_d->canale)
        return;
    try {
        m_d->canale->sendTextMessage(QString::fromStdString(message.dump()));
    } catch (const std::exception& error) {
        qInfo().noquote() << "[ws] invio non riuscito:" << error.what();
    }
}

void WsService::dispose()
{
    if (m_d->disposed)
        return;
    m_d->disposed = true;
    disconnect();
    m_d->eventi->chiudi();
}

bool WsService::isDisposed() const
{
    return m_d->disposed;
}

} // namespace vl
