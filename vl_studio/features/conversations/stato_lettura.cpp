#include "vl_studio/features/conversations/stato_lettura.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/affiliazioni_unite.h"
#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/ref.h"

#include <QDebug>
#include <QCoreApplication>
#include <QObject>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

// A row's field as text, whatever its JSON kind.
QString istante(const QDateTime& quando)
{
    return quando.toUTC().toString(Qt::ISODateWithMs);
}

SegniLettura segniSalvati()
{
    SegniLettura segni;
    const std::optional<QString> salvati = RareveDcopedPrefs::getString(kChiaveSegniLettura);
    if (!salvati || salvati->isEmpty())
        return segni;
    const Json json = Json::parse(salvati->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return segni;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string())
            return {};
        const QDateTime quando = QDateTime::fromString(QString::fromStdString(it.value().get<std::string>()), Qt::ISODateWithMs);
        if (!quando.isValid())
            return {};
        segni.insert(QString::fromStdString(it.key()), quando.toUTC());
    }
    return segni;
}

QCoro::Task<> mandaSegno(std::shared_ptr<ApiClient> client, QString percorso, Json corpo)
{
    try {
        co_await client->put(std::move(percorso), std::move(corpo));
    } catch (...) {
        // The server learns the mark at the next read of the same conversation.
    }
}

// With guest access and the unified portal on, the merged list and the host's threads count too.
bool conOspitante(velplat::Ref& ref)
{
    return ref.watch(hasAffiliationGuestAccessProvider) && ref.watch(unifiedAffiliationPortalProvider);
}

velplat::AsyncValue<Json> elencoDaContare(velplat::Ref& ref)
{
    return conOspitante(ref) ? ref.watch(mergedChatConversationsProvider) : ref.watch(chatConversationsProvider);
}

int numero(const Json& valore)
{
    bool ok = false;
    const QString testoNumero = valore.is_string() ? QString::fromStdString(valore.get<std::string>())
                                                   : QString::fromStdString(valore.dump());
    const int n = testoNumero.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

LocallyReadNotifier::~LocallyReadNotifier()
{
    *m_vivo = false;
}

SegniLettura LocallyReadNotifier::build(velplat::Ref& ref)
{
    m_container = &ref.container();
    // After this build: the merge publishes into a state that must exist first.
    const std::shared_ptr<bool> vivo = m_vivo;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, vivo] {
            if (*vivo)
                velplat::start(syncFromServer());
        },
        Qt::QueuedConnection);
    return segniSalvati();
}

void LocallyReadNotifier::conserva(const SegniLettura& segni) const
{
    Json json = Json::object();
    for (auto it = segni.begin(); it != segni.end(); ++it)
        json[it.key().toStdString()] = istante(it.value()).toStdString();
    RareveDcopedPrefs::setString(kChiaveSegniLettura, QString::fromStdString(json.dump()));
}

void LocallyReadNotifier::markRead(const QString& clientId)
{
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    SegniLettura segni = state();
    segni.insert(clientId, adesso);
    setState(segni);
    conserva(segni);
    std::shared_ptr<ApiClient> client = m_container ? m_container->read(apiClientProvider) : nullptr;
    if (client && client->isAuthenticated())
        velplat::start(mandaSegno(std::move(client),
                                  apiPath({QStringLiteral("chat"), QStringLiteral("read"), IndirizzoCliente::segmento(clientId)}),
                                  Json{{"last_read_at", istante(adesso).toStdString()}}));
}

void LocallyReadNotifier::markUnread(const QString& clientId)
{
    SegniLettura segni = state();
    if (!segni.remove(clientId))
        return;
    setState(segni);
    conserva(segni);
}

bool LocallyReadNotifier::isUnread(const Json& row) const
{
    return conversationIsUnread(row, state());
}

QCoro::Task<> LocallyReadNotifier::syncFromServer()
{
    velplat::ProviderContainer* container = m_container;
    const std::shared_ptr<bool> vivo = m_vivo;
    try {
        std::shared_ptr<ApiClient> client = container ? container->read(apiClientProvider) : nullptr;
        if (!m_unito && client && client->isAuthenticated()) {
            const Json risposta = co_await client->get(QStringLiteral("/chat/read"));
            if (!*vivo)
                co_return;
            const auto segniServer = risposta.is_object() ? risposta.find("markers") : risposta.end();
            if (segniServer != risposta.end() && segniServer->is_array()) {
                SegniLettura segni = state();
                for (const Json& segno : *segniServer) {
                    if (!segno.is_object())
                        continue;
                    const QString id = rigaTesto(segno, "wa_user_id");
                    QDateTime quando = QDateTime::fromString(rigaTesto(segno, "last_read_at"), Qt::ISODateWithMs);
                    if (id.isEmpty() || !quando.isValid())
                        continue;
                    quando = quando.toUTC();
                    const auto locale = segni.constFind(id);
                    if (locale == segni.constEnd() || *locale < quando)
                        segni.insert(id, quando);
                }
                m_unito = true;
                setState(segni);
                conserva(segni);
            }
        }
    } catch (...) {
        qInfo().noquote() << "[conversazioni] segni di lettura del server non letti:"
                          << velplat::exceptionText(std::current_exception());
    }
    if (!*vivo)
        co_return;
    try {
        if (container)
            container->readNotifier(segniLetturaProntiProvider).imposta(true);
    } catch (...) {
        qWarning().noquote() << "[conversazioni] segni di lettura pronti: " + velplat::exceptionText(std::current_exception());
    }
}

const velplat::NotifierProvider<LocallyReadNotifier> locallyReadProvider(QStringLiteral("locally_read"));
const velplat::NotifierProvider<SegniProntiNotifier> segniLetturaProntiProvider(QStringLiteral("segni_lettura_pronti"));

PendingUnreadChatsNotifier::PendingUnreadChatsNotifier()
    : m_ascolto(std::make_unique<QObject>())
{
}

PendingUnreadChatsNotifier::~PendingUnreadChatsNotifier() = default;

QSet<QString> PendingUnreadChatsNotifier::build(velplat::Ref&)
{
    QObject::connect(&ChatUnreadSignal::instance(), &ChatUnreadSignal::changes, m_ascolto.get(),
                     [this](const QSet<QString>& pending) { setState(pending); });
    return ChatUnreadSignal::pending();
}

const velplat::NotifierProvider<PendingUnreadChatsNotifier> pendingUnreadChatsProvider(QStringLiteral("pending_unread_chats"));

void StudioNonLettiNotifier::segna(const QString& key)
{
    const QString chiave = key.trimmed();
    if (chiave.isEmpty() || state().contains(chiave))
        return;
    QSet<QString> chiavi = state();
    chiavi.insert(chiave);
    setState(chiavi);
}

void StudioNonLettiNotifier::letto(const QString& key)
{
    const QString chiave = key.trimmed();
    if (!state().contains(chiave))
        return;
    QSet<QString> chiavi = state();
    chiavi.remove(chiave);
    setState(chiavi);
}

const velplat::NotifierProvider<StudioNonLettiNotifier> studioNonLettiProvider(QStringLiteral("studio_non_letti"));

bool conversationIsUnread(const Json& row, const SegniLettura& segni)
{
    if (!row.is_object())
        return false;
    const QString id = rigaTesto(row, "wa_user_id");
    if (id.isEmpty())
        return false;
    const std::optional<QDateTime> ultimo = parseChatTimestamp(rigaTesto(row, "last_client_ts"));
    if (!ultimo)
        return false;
    const auto segno = segni.constFind(id);
    return segno == segni.constEnd() || *ultimo > *segno;
}

bool conversationNeedsReply(velplat::Ref& ref, const Json& row)
{
    const QString id = row.is_object() ? rigaTesto(row, "wa_user_id") : QString();
    if (id.isEmpty())
        return false;
    const QSet<QString> inAttesa = ref.watch(pendingUnreadChatsProvider);
    const SegniLettura segni = ref.watch(locallyReadProvider);
    return inAttesa.contains(id) || conversationIsUnread(row, segni);
}

int countUnreadConversations(velplat::Ref& ref, const Json& list)
{
    if (!list.is_array())
        return 0;
    int conto = 0;
    for (const Json& row : list) {
        if (row.is_object() && !velConversationStarred(row) && conversationNeedsReply(ref, row))
            ++conto;
    }
    return conto;
}

void markConversationRead(velplat::ProviderContainer& container, const QString& clientId)
{
    container.readNotifier(locallyReadProvider).markRead(clientId);
    container.read(pendingUnreadChatsProvider);
    ChatUnreadSignal::markRead(clientId);
}

int conteggioNonLettiStudio(const Json& entry, const QSet<QString>& keys)
{
    if (!entry.is_object())
        return 0;
    QString chiave = rigaTesto(entry, "provider_key");
    if (chiave.isEmpty())
        chiave = rigaTesto(entry, "artist_id");
    if (chiave.isEmpty())
        chiave = rigaTesto(entry, "recipient_artist_id");
    const auto nonLetti = entry.find("unread");
    const int n = nonLetti == entry.end() ? 0 : numero(*nonLetti);
    if (n > 0)
        return n;
    return keys.contains(chiave) ? 1 : 0;
}

int contaNonLettiStudio(const Json& list, const QSet<QString>& keys)
{
    if (!list.is_array())
        return 0;
    int somma = 0;
    for (const Json& entry : list)
        somma += conteggioNonLettiStudio(entry, keys);
    return somma;
}

int nonLettiStudioDaProvider(velplat::Ref& ref, bool includeHostThreads)
{
    const QSet<QString> chiavi = ref.watch(studioNonLettiProvider);
    const auto propri = ref.watch(studioMessageThreadsProvider);
    int somma = contaNonLettiStudio(propri.valueOrNull().value_or(Json::array()), chiavi);
    if (includeHostThreads) {
        const auto ospitante = ref.watch(affiliationStudioChatThreadsProvider);
        somma += contaNonLettiStudio(ospitante.valueOrNull().value_or(Json::array()), chiavi);
    }
    return somma;
}

int daLeggereTotale(velplat::Ref& ref)
{
    const velplat::AsyncValue<Json> elenco = elencoDaContare(ref);
    const Json righe = elenco.valueOrNull().value_or(Json::array());
    return countUnreadConversations(ref, righe) + nonLettiStudioDaProvider(ref, conOspitante(ref));
}

bool daLeggerePronto(velplat::Ref& ref)
{
    const velplat::AsyncValue<Json> elenco = elencoDaContare(ref);
    ref.watch(locallyReadProvider);
    if (elenco.isLoading())
        return false;
    return ref.watch(segniLetturaProntiProvider);
}

const velplat::Provider<int> daLeggereTotaleProvider(QStringLiteral("da_leggere_totale"),
                                                     [](velplat::Ref& ref) { return daLeggereTotale(ref); });
const velplat::Provider<bool> daLeggereProntoProvider(QStringLiteral("da_leggere_pronto"),
                                                      [](velplat::Ref& ref) { return daLeggerePronto(ref); });

} // namespace vl::conversations
