#include "vl_studio/features/conversations/conversation_settings.h"

#include "vl_studio/features/conversations/conversation_list.h"
#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/ref.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include <algorithm>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

QString percorsoUtente(const QString& clientId, const QString& coda)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("users"), IndirizzoCliente::segmento(clientId), coda});
}

// One boolean member; built here since braced lists do not compile inside coroutines (GCC 12).
Json corpoConFlag(const char* chiave, bool valore)
{
    Json corpo = Json::object();
    corpo[chiave] = valore;
    return corpo;
}

Json corpoSilenzio(bool silenzia, const QString& hostStudioId)
{
    Json corpo = corpoConFlag("silenzia", silenzia);
    const QString ospite = hostStudioId.trimmed();
    if (!ospite.isEmpty())
        corpo["host_studio_id"] = ospite.toStdString();
    return corpo;
}

const QString kMuted = QStringLiteral("muted_convs");
const QString kMutedSulServer = QStringLiteral("muted_convs_sul_server_v1");

} // namespace

// --- sets of clients ---------------------------------------------------------------------------

InsiemeClientiNotifier::InsiemeClientiNotifier(QString chiave)
    : m_chiave(std::move(chiave))
{
}

ClientiScelti InsiemeClientiNotifier::build(velplat::Ref&)
{
    const QStringList salvati = RareveDcopedPrefs::getStringList(m_chiave).value_or(QStringList());
    return ClientiScelti(salvati.begin(), salvati.end());
}

bool InsiemeClientiNotifier::applica(const QString& clientId, bool dentro)
{
    if (state().contains(clientId) == dentro)
        return false;
    ClientiScelti nuovo = state();
    if (dentro)
        nuovo.insert(clientId);
    else
        nuovo.remove(clientId);
    pubblicaEConserva(std::move(nuovo));
    return true;
}

void InsiemeClientiNotifier::pubblicaEConserva(ClientiScelti insieme)
{
    QStringList lista(insieme.begin(), insieme.end());
    lista.sort();
    setState(std::move(insieme));
    RareveDcopedPrefs::setStringList(m_chiave, lista);
}

// --- maps client -> text -----------------------------------------------------------------------

TestiPerClienteNotifier::TestiPerClienteNotifier(QString chiave, bool soloTesti, QString etichettaLog)
    : m_chiave(std::move(chiave))
    , m_soloTesti(soloTesti)
    , m_etichettaLog(std::move(etichettaLog))
{
}

TestiPerCliente TestiPerClienteNotifier::build(velplat::Ref&)
{
    const QString salvato = RareveDcopedPrefs::getString(m_chiave).value_or(QString());
    if (salvato.isEmpty())
        return {};
    const Json json = Json::parse(salvato.toStdString(), nullptr, false);
    const auto fallisce = [&](const char* motivo) {
        if (!m_etichettaLog.isEmpty())
            qWarning().noquote() << m_etichettaLog + QStringLiteral(": errore caricamento: ") + QLatin1String(motivo);
        return TestiPerCliente();
    };
    if (!json.is_object())
        return fallisce("not a JSON object");
    TestiPerCliente mappa;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (m_soloTesti && !it.value().is_string())
            return fallisce("a value is not a text");
        mappa.insert(QString::fromStdString(it.key()),
                     it.value().is_string() ? QString::fromStdString(it.value().get<std::string>())
                                            : QString::fromStdString(it.value().dump()));
    }
    return mappa;
}

void TestiPerClienteNotifier::rimuovi(const QString& clientId)
{
    if (!state().contains(clientId))
        return;
    TestiPerCliente nuova = state();
    nuova.remove(clientId);
    pubblicaEConserva(std::move(nuova));
}

void TestiPerClienteNotifier::pubblicaEConserva(TestiPerCliente mappa)
{
    Json json = Json::object();
    for (auto it = mappa.cbegin(); it != mappa.cend(); ++it)
        json[it.key().toStdString()] = it.value().toStdString();
    setState(std::move(mappa));
    RareveDcopedPrefs::setString(m_chiave, QString::fromStdString(json.dump()));
}

// --- mute --------------------------------------------------------------------------------------

MandaSilenzio mandaSilenzioSulServer(std::shared_ptr<ApiClient> client)
{
    return [client](QString clientId, bool silenzia, QString hostStudioId) -> QCoro::Task<bool> {
        Json corpo = corpoSilenzio(silenzia, hostStudioId);
        const QString percorso = percorsoUtente(clientId, QStringLiteral("silenzio"));
        try {
            co_await client->put(percorso, std::move(corpo));
            co_return true;
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[silenzia] server non raggiunto: ") + velplat::exceptionText(std::current_exception());
            co_return false;
        }
    };
}

MutedConversationsNotifier::MutedConversationsNotifier(MandaSilenzio manda)
    : InsiemeClientiNotifier(kMuted)
    , m_manda(std::move(manda))
{
}

MutedConversationsNotifier::~MutedConversationsNotifier()
{
    *m_vivo = false;
}

ClientiScelti MutedConversationsNotifier::build(velplat::Ref& ref)
{
    if (!m_manda)
        m_manda = mandaSilenzioSulServer(ref.read(apiClientProvider));
    ClientiScelti insieme = InsiemeClientiNotifier::build(ref);
    // A set muted before the server kept mutes is sent once, after this build has published it.
    if (!insieme.isEmpty() && !RareveDcopedPrefs::getBool(kMutedSulServer).value_or(false)) {
        const std::shared_ptr<bool> vivo = m_vivo;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, vivo, insieme] {
                if (*vivo)
                    velplat::start(caricaSulServer(insieme));
            },
            Qt::QueuedConnection);
    }
    return insieme;
}

QCoro::Task<> MutedConversationsNotifier::caricaSulServer(ClientiScelti insieme)
{
    const std::shared_ptr<bool> vivo = m_vivo;
    const MandaSilenzio manda = m_manda;
    QStringList ids(insieme.begin(), insieme.end());
    ids.sort();
    bool almenoUno = false;
    for (const QString& id : ids) {
        if (co_await manda(id, true, QString()))
            almenoUno = true;
        if (!*vivo)
            co_return;
    }
    if (almenoUno)
        RareveDcopedPrefs::setBool(kMutedSulServer, true);
}

QCoro::Task<> MutedConversationsNotifier::toggle(QString clientId, QString hostStudioId)
{
    const bool silenzia = !state().contains(clientId);
    applica(clientId, silenzia);
    const MandaSilenzio manda = m_manda;
    if (manda)
        co_await manda(clientId, silenzia, hostStudioId);
}

// --- nicknames ---------------------------------------------------------------------------------

NicknamesNotifier::NicknamesNotifier()
    : TestiPerClienteNotifier(QStringLiteral("client_nicknames"), true, QStringLiteral("NicknamesNotifier"))
{
}

void NicknamesNotifier::set(const QString& clientId, const QString& grezzo)
{
    const QString nome = grezzo.trimmed();
    if (nome.isEmpty()) {
        rimuovi(clientId);
        return;
    }
    if (state().value(clientId) == nome)
        return;
    TestiPerCliente nuova = state();
    nuova.insert(clientId, nome);
    pubblicaEConserva(std::move(nuova));
}

AutoNicknamesNotifier::AutoNicknamesNotifier()
    : TestiPerClienteNotifier(QStringLiteral("client_nicknames_auto"), true, QStringLiteral("AutoNicknamesNotifier"))
{
}

void AutoNicknamesNotifier::set(const QString& clientId, const QString& grezzo)
{
    const QString nome = grezzo.trimmed();
    if (nome.isEmpty() || state().value(clientId) == nome)
        return;
    TestiPerCliente nuova = state();
    nuova.insert(clientId, nome);
    pubblicaEConserva(std::move(nuova));
}

// --- AI switches, drafts, languages --------------------------------------------------------------

AiDisabledNotifier::AiDisabledNotifier()
    : InsiemeClientiNotifier(QStringLiteral("ai_disabled_convs"))
{
}

AiTransparentNotifier::AiTransparentNotifier()
    : InsiemeClientiNotifier(QStringLiteral("ai_transparent_convs"))
{
}

ConversationDraftsNotifier::ConversationDraftsNotifier()
    : TestiPerClienteNotifier(QStringLiteral("composer_drafts_v1"), false)
{
}

void ConversationDraftsNotifier::setDraft(const QString& clientId, const QString& grezzo)
{
    if (clientId.isEmpty())
        return;
    const QString testo = grezzo.trimmed();
    if (testo.isEmpty()) {
        rimuovi(clientId);
        return;
    }
    if (state().value(clientId) == testo)
        return;
    TestiPerCliente nuova = state();
    nuova.insert(clientId, testo);
    pubblicaEConserva(std::move(nuova));
}

ClientLangOverridesNotifier::ClientLangOverridesNotifier()
    : TestiPerClienteNotifier(QStringLiteral("client_lang_overrides_v1"), false)
{
}

void ClientLangOverridesNotifier::setOverride(const QString& clientId, const QString& lingua)
{
    if (clientId.isEmpty() || lingua.isEmpty() || state().value(clientId) == lingua)
        return;
    TestiPerCliente nuova = state();
    nuova.insert(clientId, lingua);
    pubblicaEConserva(std::move(nuova));
}

bool AutoTranslateNotifier::build(velplat::Ref&)
{
    return RareveDcopedPrefs::getBool(QStringLiteral("chat_auto_translate_v2")).value_or(true);
}

void AutoTranslateNotifier::toggle()
{
    const bool acceso = !state();
    setState(acceso);
    RareveDcopedPrefs::setBool(QStringLiteral("chat_auto_translate_v2"), acceso);
}

int ConvListWidthNotifier::build(velplat::Ref&)
{
    const std::optional<double> salvata = RareveDcopedPrefs::getDouble(QStringLiteral("conv_list_width"));
    if (!salvata)
        return kIniziale;
    return std::clamp(static_cast<int>(*salvata), kMinima, kMassima);
}

void ConvListWidthNotifier::resize(int delta)
{
    const int nuova = std::clamp(state() + delta, kMinima, kMassima);
    if (nuova == state())
        return;
    setState(nuova);
    RareveDcopedPrefs::setDouble(QStringLiteral("conv_list_width"), nuova);
}

const velplat::NotifierProvider<MutedConversationsNotifier> mutedConversationsProvider(QStringLiteral("muted_convs"));
const velplat::NotifierProvider<NicknamesNotifier> nicknamesProvider(QStringLiteral("client_nicknames"));
const velplat::NotifierProvider<AutoNicknamesNotifier> autoNicknamesProvider(QStringLiteral("client_nicknames_auto"));
const velplat::NotifierProvider<AiDisabledNotifier> aiDisabledProvider(QStringLiteral("ai_disabled_convs"));
const velplat::NotifierProvider<AiTransparentNotifier> aiTransparentProvider(QStringLiteral("ai_transparent_convs"));
const velplat::NotifierProvider<ConversationDraftsNotifier> conversationDraftsProvider(
    QStringLiteral("composer_drafts"));
const velplat::NotifierProvider<ClientLangOverridesNotifier> clientLangOverridesProvider(
    QStringLiteral("client_lang_overrides"));
const velplat::NotifierProvider<AutoTranslateNotifier> autoTranslateProvider(QStringLiteral("chat_auto_translate"));
const velplat::NotifierProvider<ConvListWidthNotifier> convListWidthProvider(QStringLiteral("conv_list_width"));

// --- the repository and the operations over several containers ----------------------------------

ConversationsRepository::ConversationsRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<> ConversationsRepository::setStarred(QString clientId, bool starred)
{
    const QString percorso = percorsoUtente(clientId, QStringLiteral("starred"));
    co_await m_client->patch(percorso, corpoConFlag("starred", starred));
}

QCoro::Task<> ConversationsRepository::setAiEnabled(QString clientId, bool enabled)
{
    const QString percorso = percorsoUtente(clientId, QStringLiteral("ai"));
    co_await m_client->patch(percorso, corpoConFlag("ai_enabled", enabled));
}

const velplat::Provider<std::shared_ptr<ConversationsRepository>> conversationsRepositoryProvider(
    QStringLiteral("conversations_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ConversationsRepository>(ref.read(apiClientProvider)); });

void rinominaClienteAMano(velplat::ProviderContainer& container, const QString& clientId, const QString& nome)
{
    const QString pulito = nome.trimmed();
    if (!pulito.isEmpty() && !container.read(autoNicknamesProvider).contains(clientId))
        container.readNotifier(autoNicknamesProvider).set(clientId, pulito);
    container.readNotifier(nicknamesProvider).set(clientId, pulito);
}

void syncAgentNicknamesFromConversations(velplat::ProviderContainer& container, const Json& righe)
{
    if (!righe.is_array())
        return;
    const TestiPerCliente manuali = container.read(nicknamesProvider);
    const TestiPerCliente automatici = container.read(autoNicknamesProvider);
    for (const Json& riga : righe) {
        if (!riga.is_object())
            continue;
        const QString clientId = rigaTesto(riga, "wa_user_id").trimmed();
        if (clientId.isEmpty())
            continue;
        const std::optional<QString> nomeCrm = crmAgentClientName(rigaMappa(riga, "crm_data"));
        if (!nomeCrm)
            continue;
        const bool manuale = !manuali.value(clientId).trimmed().isEmpty();
        if (automatici.contains(clientId)) {
            if (manuale)
                continue;
        } else if (manuale) {
            container.readNotifier(nicknamesProvider).set(clientId, QString());
        }
        container.readNotifier(autoNicknamesProvider).set(clientId, *nomeCrm);
    }
}

void syncConversationAiStateFromCrm(velplat::ProviderContainer& container, const QString& clientId, const Json& crm,
                                    bool starred)
{
    if (starred) {
        container.readNotifier(aiDisabledProvider).applyDisabled(clientId, true);
        container.readNotifier(aiTransparentProvider).applyTransparent(clientId, false);
        return;
    }
    const Json& agente = rigaMappa(crm, "agent_state");
    const auto abilitato = agente.find("ai_enabled");
    if (abilitato != agente.end() && abilitato->is_boolean())
        container.readNotifier(aiDisabledProvider).applyDisabled(clientId, !abilitato->get<bool>());
    const auto trasparente = agente.find("ai_transparent");
    if (trasparente != agente.end() && trasparente->is_boolean())
        container.readNotifier(aiTransparentProvider).applyTransparent(clientId, trasparente->get<bool>());
}

QCoro::Task<> patchConversationAi(velplat::ProviderContainer& container, QString clientId, bool enabled)
{
    const std::shared_ptr<ConversationsRepository> repository = container.read(conversationsRepositoryProvider);
    co_await repository->setAiEnabled(clientId, enabled);
    container.readNotifier(aiDisabledProvider).applyDisabled(clientId, !enabled);
}

QCoro::Task<> toggleConversationAiOff(velplat::ProviderContainer& container, QString clientId)
{
    const bool spento = container.read(aiDisabledProvider).contains(clientId);
    co_await patchConversationAi(container, clientId, spento);
}

} // namespace vl::conversations
