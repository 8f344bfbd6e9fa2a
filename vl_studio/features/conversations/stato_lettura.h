#pragma once
// Which client conversations wait for an answer: the read marks of this device (kept per
// account and merged once with the server's), the clients the realtime layer says wrote since,
// the studio-chat threads with unread messages, and from them the "to read" total of the
// navigation badge and of the overview.
//
//   const int total = container.read(vl::conversations::daLeggereTotaleProvider);
//   vl::conversations::markConversationRead(container, clientId);

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>

class QObject;

namespace velplat {
class ProviderContainer;
class Ref;
} // namespace velplat

namespace vl::conversations {

// Client id ("wa_user_id") to the instant (UTC) its conversation was last read here.
using SegniLettura = QMap<QString, QDateTime>;

inline const QString kChiaveSegniLettura = QStringLiteral("locally_read_timestamps_v1");

class LocallyReadNotifier : public velplat::Notifier<SegniLettura> {
public:
    ~LocallyReadNotifier() override;
    SegniLettura build(velplat::Ref& ref) override;

    // Marks the conversation read now, stores the marks and tells the server (not awaited).
    void markRead(const QString& clientId);
    // Forgets the conversation's mark; the server is not told.
    void markUnread(const QString& clientId);
    bool isUnread(const nlohmann::ordered_json& row) const;
    // Once per creation: a later server mark replaces an earlier local one. Always ends by
    // setting segniLetturaProntiProvider.
    QCoro::Task<> syncFromServer();

private:
    void conserva(const SegniLettura& segni) const;

    velplat::ProviderContainer* m_container = nullptr;
    bool m_unito = false;
    // The server merge outlives nothing: it stops when the notifier (and its container) goes.
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};

extern const velplat::NotifierProvider<LocallyReadNotifier> locallyReadProvider;

// Whether the read marks are ready (the first server merge ended, whatever its outcome).
class SegniProntiNotifier : public velplat::Notifier<bool> {
public:
    bool build(velplat::Ref&) override { return false; }
    void imposta(bool pronti) { setState(pronti); }
};
extern const velplat::NotifierProvider<SegniProntiNotifier> segniLetturaProntiProvider;

// The clients with an unseen inbound message, mirrored from ChatUnreadSignal.
class PendingUnreadChatsNotifier : public velplat::Notifier<QSet<QString>> {
public:
    PendingUnreadChatsNotifier();
    ~PendingUnreadChatsNotifier() override;
    QSet<QString> build(velplat::Ref& ref) override;

private:
    std::unique_ptr<QObject> m_ascolto;
};
extern const velplat::NotifierProvider<PendingUnreadChatsNotifier> pendingUnreadChatsProvider;

// The studio-chat thread keys (artist ids, trimmed) with unread messages; not stored.
class StudioNonLettiNotifier : public velplat::Notifier<QSet<QString>> {
public:
    QSet<QString> build(velplat::Ref&) override { return {}; }
    void segna(const QString& key);
    void letto(const QString& key);
};
extern const velplat::NotifierProvider<StudioNonLettiNotifier> studioNonLettiProvider;

// The client's last inbound message is later than the read mark (no mark: unread); never for
// an empty id or a row without "last_client_ts".
bool conversationIsUnread(const nlohmann::ordered_json& row, const SegniLettura& segni);
// In the pending set, else unread by the marks; watches both.
bool conversationNeedsReply(velplat::Ref& ref, const nlohmann::ordered_json& row);
// The map rows of `list` that are not starred and need a reply.
int countUnreadConversations(velplat::Ref& ref, const nlohmann::ordered_json& list);
// Marks read here and on the server, and takes the client out of the pending set.
void markConversationRead(velplat::ProviderContainer& container, const QString& clientId);

// The unread count of one studio-chat entry: its "unread" when positive, else 1 when its key is
// in `keys`.
int conteggioNonLettiStudio(const nlohmann::ordered_json& entry, const QSet<QString>& keys);
int contaNonLettiStudio(const nlohmann::ordered_json& list, const QSet<QString>& keys);
int nonLettiStudioDaProvider(velplat::Ref& ref, bool includeHostThreads);

// The "to read" total and whether it may be shown yet.
int daLeggereTotale(velplat::Ref& ref);
bool daLeggerePronto(velplat::Ref& ref);
extern const velplat::Provider<int> daLeggereTotaleProvider;
extern const velplat::Provider<bool> daLeggereProntoProvider;

} // namespace vl::conversations
