#pragma once
// Sending a text into a studio thread and building the rows the thread shows.
//
//   const auto invio = container.read(invioChatStudioProvider);
//   co_await invio->manda({{"text", testo}}, address.convRef(), address.textBody(testo, nullptr),
//                         address.sendPath());
//
// A text goes to the back end first; only once the POST has succeeded is a sealed envelope with
// the same client message id written beside it for the studio's other devices. The envelope is
// best effort: its failure never fails the send. The rows of a thread are the server's rows,
// completed from the envelopes opened on this device (unisciRigheBuste).

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <functional>
#include <memory>
#include <tuple>

namespace vl {
class MemoriaBuste;
class SessioneBuste;
} // namespace vl

namespace vl::conversations {

class InvioChatStudio {
public:
    using Json = nlohmann::ordered_json;
    using Post = std::function<QCoro::Task<Json>(QString path, Json body)>;

    // `studioId` empty: no envelope is written and none merged. `sessione` and `memoria` may be
    // null (then likewise).
    InvioChatStudio(Post post, std::shared_ptr<SessioneBuste> sessione, QString studioId,
                    std::shared_ptr<const MemoriaBuste> memoria);

    // POSTs a copy of `body` whose metadata carries a fresh client_msg_id, then writes the
    // envelope; the POST's failure passes on (and no envelope is written).
    QCoro::Task<Json> manda(Json contenutoSigillato, QString convRef, Json body, QString path) const;
    // Never throws; true when the envelope service gave an envelope id.
    QCoro::Task<bool> scriviBustaAccanto(QString clientMsgId, Json contenutoSigillato, QString convRef) const;
    // The map elements of `serverRows` (a list; anything else gives none), merged with the
    // thread's envelope rows when there are any.
    Json righe(const QString& convRef, const Json& serverRows) const;

    const QString& studioId() const { return m_studioId; }

private:
    Post m_post;
    std::shared_ptr<SessioneBuste> m_sessione;
    QString m_studioId;
    std::shared_ptr<const MemoriaBuste> m_memoria;
};

// A new list holding a new map for each row, with the same keys and values.
nlohmann::ordered_json comeDinamiche(const QList<nlohmann::ordered_json>& righe);

// One object per envelope intake: each new intake gives a new sender over its memory.
extern const velplat::Provider<std::shared_ptr<const InvioChatStudio>> invioChatStudioProvider;

struct ChiaveRigheChatStudio {
    QString chiaveProvider;
    QString convRef;
    bool portaleArtista = false;

    bool operator==(const ChiaveRigheChatStudio&) const = default;
    bool operator<(const ChiaveRigheChatStudio& o) const
    {
        return std::tie(chiaveProvider, convRef, portaleArtista) < std::tie(o.chiaveProvider, o.convRef, o.portaleArtista);
    }
};

// The rows of a thread (a JSON list): the thread's message provider (artist portal or studio
// side) merged with the envelopes; rebuilt when new envelopes are opened.
extern const velplat::FutureProviderFamily<nlohmann::ordered_json, ChiaveRigheChatStudio> righeChatStudioProvider;

// The message provider entry of a thread, thrown away so the thread is read again.
void invalidaMessaggiChatStudio(velplat::ProviderContainer& container, const QString& chiaveProvider,
                                bool portaleArtista);

} // namespace vl::conversations
