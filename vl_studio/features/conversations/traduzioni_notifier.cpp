#include "vl_studio/features/conversations/traduzioni_notifier.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_thread_notifier.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/ref.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <qcoro/qcorofuture.h>

namespace vl::conversations {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

constexpr int kIdsPerRichiesta = 100;

QString linguaNormale(const QString& lingua)
{
    return lingua.trimmed().toLower();
}

QString percorsoTraduzioni(const QString& clientId, const std::optional<QString>& host)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("messages"), IndirizzoCliente::segmento(clientId, host)});
}

ApiQuery queryTraduzioni(const QStringList& ids, const QString& lingua, const std::optional<QString>& host)
{
    ApiQuery query;
    query.append({QStringLiteral("limit"), QString::number(kIdsPerRichiesta)});
    query.append({QStringLiteral("translate_to"), lingua});
    query.append({QStringLiteral("ids"), ids.mid(0, kIdsPerRichiesta).join(QLatin1Char(','))});
    if (host && !host->isEmpty())
        query.append({QStringLiteral("host_studio_id"), *host});
    return query;
}

std::function<void()> timerDelCicloEventi(std::chrono::milliseconds attesa, std::function<void()> fatto)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fatto = std::move(fatto)] {
        timer->deleteLater();
        fatto();
    });
    timer->start(attesa);
    QPointer<QTimer> tenuto(timer);
    return [tenuto] {
        if (tenuto) {
            tenuto->stop();
            tenuto->deleteLater();
        }
    };
}

} // namespace

struct TraduzioniNotifier::Generazione {
    bool disposta = false;
    std::function<QCoro::Task<Traduzioni>(QStringList)> richiedi;
    std::vector<std::chrono::milliseconds> ritardi;
    AvviaTimer timer;
    QHash<QString, int> tentativi; // never cleared
    QSet<QString> inVolo;
    QSet<QString> inAttesa;
    std::map<quint64, std::function<void()>> timers;
    std::map<quint64, QFuture<void>> lotti;
    quint64 prossimo = 0;

    void chiudi()
    {
        disposta = true;
        const auto annulla = std::exchange(timers, {});
        for (const auto& [numero, ferma] : annulla)
            ferma();
    }
};

const velplat::Provider<std::vector<std::chrono::milliseconds>> ritardiRitentoTraduzioneProvider(
    QStringLiteral("ritardi_ritento_traduzione"),
    [](velplat::Ref&) { return std::vector<std::chrono::milliseconds>{2s, 4s, 8s, 15s}; });

const velplat::Provider<AvviaTimer> timerRitentoTraduzioneProvider(
    QStringLiteral("timer_ritento_traduzione"), [](velplat::Ref&) { return AvviaTimer(&timerDelCicloEventi); });

TraduzioniNotifier::TraduzioniNotifier(ChiaveMessaggi chiave)
    : m_chiave(std::move(chiave))
{
}

TraduzioniNotifier::~TraduzioniNotifier()
{
    if (m_g)
        m_g->chiudi();
}

StatoTraduzioni TraduzioniNotifier::build(velplat::Ref& ref)
{
    auto g = std::make_shared<Generazione>();
    m_g = g;
    const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
    const ChiaveMessaggi chiave = m_chiave;
    g->richiedi = [client, chiave](QStringList ids) {
        return richiediTraduzioni(client, chiave.host, std::move(ids), chiave.lingua, chiave.clientId);
    };
    g->ritardi = ref.read(ritardiRitentoTraduzioneProvider);
    g->timer = ref.read(timerRitentoTraduzioneProvider);
    ref.onDispose([g] { g->chiudi(); });
    if (!m_chiave.lingua.isEmpty()) {
        std::weak_ptr<Generazione> debole = g;
        ref.listen(
            conversationIdsDaTradurreProvider(m_chiave),
            [this, debole](const QString*, const QString& ids) {
                if (ids.isEmpty())
                    return;
                // Publishing is not allowed while the container builds: the ids are asked for
                // on the next turn of the event loop.
                const QStringList elenco = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [this, debole, elenco] {
                        const std::shared_ptr<Generazione> viva = debole.lock();
                        if (viva && !viva->disposta && viva == m_g)
                            servono(elenco);
                    },
                    Qt::QueuedConnection);
            },
            true);
    }
    return StatoTraduzioni{};
}

void TraduzioniNotifier::servono(const QStringList& ids)
{
    const std::shared_ptr<Generazione> g = m_g;
    if (!g || g->disposta)
        return;
    QStringList nuovi;
    for (const QString& id : ids) {
        if (!id.isEmpty() && !g->tentativi.contains(id) && !nuovi.contains(id))
            nuovi.append(id);
    }
    if (!nuovi.isEmpty())
        lancia(g, std::move(nuovi));
}

void TraduzioniNotifier::lancia(const std::shared_ptr<Generazione>& g, QStringList ids)
{
    const quint64 numero = g->prossimo++;
    auto promessa = std::make_shared<QPromise<void>>();
    promessa->start();
    g->lotti[numero] = promessa->future();
    velplat::start([](TraduzioniNotifier* io, std::shared_ptr<Generazione> g, QStringList ids, quint64 numero,
                      std::shared_ptr<QPromise<void>> promessa) -> QCoro::Task<> {
        QCoro::Task<> lavoro = io->lotto(g, std::move(ids), numero);
        co_await std::move(lavoro);
        g->lotti.erase(numero);
        promessa->finish();
    }(this, g, std::move(ids), numero, std::move(promessa)));
}

QCoro::Task<> TraduzioniNotifier::lotto(std::shared_ptr<Generazione> g, QStringList ids, quint64)
{
    for (const QString& id : std::as_const(ids)) {
        g->tentativi[id] += 1;
        g->inAttesa.remove(id);
        g->inVolo.insert(id);
    }
    pubblica(*g, state().traduzioni);
    Traduzioni ricevute;
    try {
        QCoro::Task<Traduzioni> richiesta = g->richiedi(ids);
        ricevute = co_await std::move(richiesta);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("conversation_traduzioni_failed: ") + velplat::exceptionText(std::current_exception());
    }
    // Disposed meanwhile: the notifier may be gone, nothing is published or scheduled.
    if (g->disposta)
        co_return;
    Traduzioni traduzioni = state().traduzioni;
    QStringList mancanti;
    for (const QString& id : std::as_const(ids)) {
        g->inVolo.remove(id);
        const auto trovata = ricevute.constFind(id);
        if (trovata != ricevute.cend())
            traduzioni.insert(id, *trovata);
        else
            mancanti.append(id);
    }
    pianificaRitenti(g, mancanti);
    pubblica(*g, std::move(traduzioni));
}

void TraduzioniNotifier::pianificaRitenti(const std::shared_ptr<Generazione>& g, const QStringList& mancanti)
{
    std::map<int, QStringList> gruppi;
    for (const QString& id : mancanti)
        gruppi[g->tentativi.value(id)].append(id);
    const int ritardi = static_cast<int>(g->ritardi.size());
    for (auto& [tentativi, ids] : gruppi) {
        if (tentativi > ritardi)
            continue; // given up for the life of this container
        for (const QString& id : std::as_const(ids))
            g->inAttesa.insert(id);
        const std::chrono::milliseconds attesa = g->ritardi.at(static_cast<size_t>(std::max(tentativi - 1, 0)));
        const quint64 numero = g->prossimo++;
        std::weak_ptr<Generazione> debole = g;
        g->timers[numero] = g->timer(attesa, [this, debole, numero, gruppo = ids] {
            const std::shared_ptr<Generazione> viva = debole.lock();
            if (!viva)
                return;
            viva->timers.erase(numero);
            if (!viva->disposta)
                lancia(viva, gruppo);
        });
    }
}

void TraduzioniNotifier::pubblica(const Generazione& g, Traduzioni traduzioni)
{
    setState(StatoTraduzioni{std::move(traduzioni), g.inVolo + g.inAttesa});
}

QCoro::Task<> TraduzioniNotifier::attendiInVolo()
{
    std::vector<QFuture<void>> lotti;
    if (m_g) {
        for (const auto& [numero, fine] : m_g->lotti)
            lotti.push_back(fine);
    }
    for (QFuture<void>& fine : lotti)
        co_await fine;
}

const velplat::NotifierProviderFamily<TraduzioniNotifier, ChiaveMessaggi> conversationTraduzioniProvider(
    QStringLiteral("conversation_traduzioni"),
    [](const ChiaveMessaggi& chiave) { return std::make_unique<TraduzioniNotifier>(chiave); },
    velplat::ProviderLifetime::AutoDispose);

const velplat::ProviderFamily<QString, ChiaveMessaggi> conversationIdsDaTradurreProvider(
    QStringLiteral("conversation_ids_da_tradurre"),
    [](velplat::Ref& ref, const ChiaveMessaggi& chiave) {
        if (chiave.lingua.isEmpty())
            return QString();
        const ChiaveThread thread = ChiaveThread::di(chiave.clientId, chiave.host);
        Json righe = righeServerDi(ref, thread);
        for (const Json& riga : ref.watch(conversationThreadProvider(thread)))
            righe.push_back(riga);
        QStringList ids = idsDaTradurre(righe, chiave.lingua);
        ids.sort();
        return ids.join(QLatin1Char(','));
    },
    velplat::ProviderLifetime::AutoDispose);

bool haTraduzioneIn(const Json& metadata, const QString& lingua)
{
    if (!metadata.is_object())
        return false;
    return !rigaTesto(metadata, "admin_content").trimmed().isEmpty()
        && linguaNormale(rigaTesto(metadata, "admin_lang")) == linguaNormale(lingua);
}

QStringList idsDaTradurre(const Json& righe, const QString& linguaData)
{
    const QString lingua = linguaNormale(linguaData);
    QStringList ids;
    if (lingua.isEmpty() || !righe.is_array())
        return ids;
    static const QStringList kDelloStudio = {QStringLiteral("system"), QStringLiteral("admin"), QStringLiteral("artist")};
    for (const Json& riga : righe) {
        if (!riga.is_object())
            continue;
        if (kDelloStudio.contains(rigaTesto(riga, "sender_type").trimmed().toLower()))
            continue;
        const QString id = rigaTesto(riga, "id").trimmed();
        if (id.isEmpty() || rigaTesto(riga, "content").trimmed().isEmpty())
            continue;
        const Json& metadata = rigaMappa(riga, "metadata");
        if (rigaFlag(metadata, "deleted") || haTraduzioneIn(metadata, lingua))
            continue;
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QCoro::Task<Traduzioni> richiediTraduzioni(std::shared_ptr<ApiClient> client, std::optional<QString> hostStudioId,
                                           QStringList ids, QString lingua, QString clientId)
{
    const ApiQuery query = queryTraduzioni(ids, lingua, hostStudioId);
    const std::optional<QString> ospite = hostStudioId && !hostStudioId->isEmpty() ? hostStudioId : std::nullopt;
    const Json risposta = co_await client->get(percorsoTraduzioni(clientId, ospite), query);
    co_return traduzioniDalleRighe(dashElenco(risposta, "messages"));
}

Traduzioni traduzioniDalleRighe(const Json& righe)
{
    Traduzioni traduzioni;
    if (!righe.is_array())
        return traduzioni;
    for (const Json& riga : righe) {
        const QString id = rigaTesto(riga, "id").trimmed();
        const Json& metadata = rigaMappa(riga, "metadata");
        if (id.isEmpty() || !metadata.is_object())
            continue;
        const QString testo = rigaTesto(metadata, "admin_content");
        const QString lingua = linguaNormale(rigaTesto(metadata, "admin_lang"));
        if (testo.trimmed().isEmpty() || lingua.isEmpty())
            continue;
        traduzioni.insert(id, Traduzione{testo, lingua});
    }
    return traduzioni;
}

Json sovrapponiTraduzioni(Json righe, const Traduzioni& traduzioni)
{
    if (traduzioni.isEmpty() || !righe.is_array())
        return righe;
    // `righe` is this call's own copy: its rows are rewritten where they are.
    for (Json& riga : righe) {
        const auto trovata = traduzioni.constFind(rigaTesto(riga, "id"));
        if (trovata == traduzioni.cend())
            continue;
        if (!riga.is_object())
            continue;
        Json& metadata = riga["metadata"];
        if (!metadata.is_object())
            metadata = Json::object();
        metadata["admin_content"] = trovata->adminContent.toStdString();
        metadata["admin_lang"] = trovata->adminLang.toStdString();
    }
    return righe;
}

} // namespace vl::conversations
