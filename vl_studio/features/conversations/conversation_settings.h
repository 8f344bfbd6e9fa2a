#pragma once
// What the studio tunes per client on this device: muted clients, nicknames (manual and taken
// from the CRM), the AI agent off or transparent, composer drafts, reply-language overrides,
// plus the automatic translation switch and the list pane's width. Each container loads once
// from the account's preferences, publishes a new copy on every change and stores it.
//
//   container.notifier(vl::conversations::mutedConversationsProvider).toggle(clientId);

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velplat {
class ProviderContainer;
class Ref;
} // namespace velplat

namespace vl {
class ApiClient;
}

namespace vl::conversations {

using ClientiScelti = QSet<QString>;
using TestiPerCliente = QMap<QString, QString>;

// A set of client ids stored as a list of texts under one key.
class InsiemeClientiNotifier : public velplat::Notifier<ClientiScelti> {
public:
    explicit InsiemeClientiNotifier(QString chiave);
    ClientiScelti build(velplat::Ref& ref) override;
    // Adds or removes the id; publishes and stores only a real change. True when it changed.
    bool applica(const QString& clientId, bool dentro);

protected:
    void pubblicaEConserva(ClientiScelti insieme);

private:
    QString m_chiave;
};

// A map client id -> text stored as one JSON object text under one key.
class TestiPerClienteNotifier : public velplat::Notifier<TestiPerCliente> {
public:
    // `soloTesti`: values that are not texts make the whole stored map unreadable (nicknames);
    // otherwise every value is taken through its textual form.
    TestiPerClienteNotifier(QString chiave, bool soloTesti, QString etichettaLog = {});
    TestiPerCliente build(velplat::Ref& ref) override;
    void rimuovi(const QString& clientId);

protected:
    void pubblicaEConserva(TestiPerCliente mappa);

private:
    QString m_chiave;
    bool m_soloTesti;
    QString m_etichettaLog;
};

// Sends one client's mute flag; false when the server was not reached.
using MandaSilenzio = std::function<QCoro::Task<bool>(QString clientId, bool silenzia, QString hostStudioId)>;

// The mute send over the API: PUT "/chat/users/<client>/silenzio".
MandaSilenzio mandaSilenzioSulServer(std::shared_ptr<ApiClient> client);

class MutedConversationsNotifier : public InsiemeClientiNotifier {
public:
    explicit MutedConversationsNotifier(MandaSilenzio manda = {});
    ~MutedConversationsNotifier() override;
    ClientiScelti build(velplat::Ref& ref) override;
    // Flips the client's membership and tells the server; a failed send keeps the local change.
    QCoro::Task<> toggle(QString clientId, QString hostStudioId = {});

private:
    QCoro::Task<> caricaSulServer(ClientiScelti insieme);

    MandaSilenzio m_manda;
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};

class NicknamesNotifier : public TestiPerClienteNotifier {
public:
    NicknamesNotifier();
    // Trimmed; an empty name removes the nickname.
    void set(const QString& clientId, const QString& nome);
};

// The names the CRM gave each client (or the first manual name); never removed.
class AutoNicknamesNotifier : public TestiPerClienteNotifier {
public:
    AutoNicknamesNotifier();
    void set(const QString& clientId, const QString& nome);
};

class AiDisabledNotifier : public InsiemeClientiNotifier {
public:
    AiDisabledNotifier();
    bool applyDisabled(const QString& clientId, bool spento) { return applica(clientId, spento); }
};

class AiTransparentNotifier : public InsiemeClientiNotifier {
public:
    AiTransparentNotifier();
    bool applyTransparent(const QString& clientId, bool trasparente) { return applica(clientId, trasparente); }
};

class ConversationDraftsNotifier : public TestiPerClienteNotifier {
public:
    ConversationDraftsNotifier();
    void setDraft(const QString& clientId, const QString& testo);
    void clearDraft(const QString& clientId) { rimuovi(clientId); }
};

class ClientLangOverridesNotifier : public TestiPerClienteNotifier {
public:
    ClientLangOverridesNotifier();
    void setOverride(const QString& clientId, const QString& lingua);
    void clearOverride(const QString& clientId) { rimuovi(clientId); }
};

class AutoTranslateNotifier : public velplat::Notifier<bool> {
public:
    bool build(velplat::Ref& ref) override;
    void toggle();
};

class ConvListWidthNotifier : public velplat::Notifier<int> {
public:
    static constexpr int kMinima = 240;
    static constexpr int kMassima = 560;
    static constexpr int kIniziale = 380;
    int build(velplat::Ref& ref) override;
    void resize(int delta);
};

extern const velplat::NotifierProvider<MutedConversationsNotifier> mutedConversationsProvider;
extern const velplat::NotifierProvider<NicknamesNotifier> nicknamesProvider;
extern const velplat::NotifierProvider<AutoNicknamesNotifier> autoNicknamesProvider;
extern const velplat::NotifierProvider<AiDisabledNotifier> aiDisabledProvider;
extern const velplat::NotifierProvider<AiTransparentNotifier> aiTransparentProvider;
extern const velplat::NotifierProvider<ConversationDraftsNotifier> conversationDraftsProvider;
extern const velplat::NotifierProvider<ClientLangOverridesNotifier> clientLangOverridesProvider;
extern const velplat::NotifierProvider<AutoTranslateNotifier> autoTranslateProvider;
extern const velplat::NotifierProvider<ConvListWidthNotifier> convListWidthProvider;

// The REST client of conversation-level flags.
class ConversationsRepository {
public:
    explicit ConversationsRepository(std::shared_ptr<ApiClient> client);
    // PATCH "/chat/users/<client>/starred"; errors reach the caller.
    QCoro::Task<> setStarred(QString clientId, bool starred);
    // PATCH "/chat/users/<client>/ai"; errors reach the caller.
    QCoro::Task<> setAiEnabled(QString clientId, bool enabled);

private:
    std::shared_ptr<ApiClient> m_client;
};
extern const velplat::Provider<std::shared_ptr<ConversationsRepository>> conversationsRepositoryProvider;

// The user's rename: an empty name removes the nickname; a first name also becomes the
// client's automatic name, so that a later CRM name does not replace it.
void rinominaClienteAMano(velplat::ProviderContainer& container, const QString& clientId, const QString& nome);
// Takes the names the CRM knows as automatic names; a manual nickname without an automatic
// name beside it gives way to the CRM's.
void syncAgentNicknamesFromConversations(velplat::ProviderContainer& container, const nlohmann::ordered_json& righe);
// Mirrors the agent's switches of one row; only real booleans count. A starred client has the
// agent off and transparent mode cleared.
void syncConversationAiStateFromCrm(velplat::ProviderContainer& container, const QString& clientId, const nlohmann::ordered_json& crm,
                                    bool starred);
// Asks the server to switch the agent; the local set changes only after it answered.
QCoro::Task<> patchConversationAi(velplat::ProviderContainer& container, QString clientId, bool enabled);
QCoro::Task<> toggleConversationAiOff(velplat::ProviderContainer& container, QString clientId);

} // namespace vl::conversations
