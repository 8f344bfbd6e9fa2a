#pragma once
// Loads the messages of the most recent conversations ahead of use (translations too when
// automatic translation is on), so that opening one shows its thread at once. A second run
// for the same language while one is going on returns at once.

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

// Where the prefetch reads from; the conversation screens' providers in the application. Without
// `conversazioni` there is nothing to warm.
struct FontiPrefetch {
    std::function<bool()> traduzioneAutomatica;
    std::function<QString()> lingua;
    // The conversation list (rows as JSON), of the artist's conversations in artist mode.
    std::function<QCoro::Task<nlohmann::ordered_json>(bool artistMode)> conversazioni;
    // Loads one conversation's messages (no translation language, no hosting studio).
    std::function<QCoro::Task<>(QString waUserId)> messaggi;
    // Subscribes to the conversation's translations in `lingua`, waits until those in flight
    // are done, and closes the subscription.
    std::function<QCoro::Task<>(QString waUserId, QString lingua)> traduzioni;
};

class ChatMessagesPrefetch {
public:
    static constexpr int kQuante = 6;

    explicit ChatMessagesPrefetch(FontiPrefetch fonti);

    // A failure of one chat is logged and does not stop the others; a failure to read the
    // list reaches the caller.
    QCoro::Task<> warmRecentChats(bool artistMode = false);

    bool running() const { return m_running; }

private:
    QCoro::Task<> scalda(QString waUserId, bool traduci, QString lingua);

    FontiPrefetch m_fonti;
    bool m_running = false;
    QString m_lingua;
};

// The application's one prefetch, which the conversations workspace warms once its list has
// loaded. Its sources are filled where the application's scope is made; until then it has none.
extern const velplat::Provider<std::shared_ptr<ChatMessagesPrefetch>> chatMessagesPrefetchProvider;

} // namespace vl
