#pragma once
// Translations of a client thread into the studio's language: the client's and the agent's
// messages are fetched in batches of ids, and the ids the server did not translate are asked
// again after 2, 4, 8 and 15 s, then given up until the container is made anew. The result is
// laid over the rows as "metadata.admin_content" and "metadata.admin_lang".
//
//   auto sub = container.listen(conversationTraduzioniProvider(ChiaveMessaggi{cliente, "it", host}), ...);
//   co_await container.readNotifier(conversationTraduzioniProvider(chiave)).attendiInVolo();

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QFuture>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vl {
class ApiClient;
}

namespace vl::conversations {

struct Traduzione {
    QString adminContent;
    QString adminLang; // lower case
    bool operator==(const Traduzione&) const = default;
};

using Traduzioni = QMap<QString, Traduzione>; // message id -> translation

struct StatoTraduzioni {
    Traduzioni traduzioni;
    // Ids being fetched or waiting for a retry.
    QSet<QString> pendenti;
    bool operator==(const StatoTraduzioni&) const = default;
};

// Starts a single-shot timer and returns what cancels it. The default runs on the event loop;
// tests give their own to move time by hand.
using AvviaTimer = std::function<std::function<void()>(std::chrono::milliseconds, std::function<void()>)>;

// The waits before each retry, in order: 2, 4, 8 and 15 s.
extern const velplat::Provider<std::vector<std::chrono::milliseconds>> ritardiRitentoTraduzioneProvider;
extern const velplat::Provider<AvviaTimer> timerRitentoTraduzioneProvider;

class TraduzioniNotifier : public velplat::Notifier<StatoTraduzioni> {
public:
    explicit TraduzioniNotifier(ChiaveMessaggi chiave);
    ~TraduzioniNotifier() override;

    StatoTraduzioni build(velplat::Ref& ref) override;

    // Fetches the ids never asked for by this container.
    void servono(const QStringList& ids);
    // Completes when every batch running now has ended.
    QCoro::Task<> attendiInVolo();

    struct Generazione;

private:
    void lancia(const std::shared_ptr<Generazione>& g, QStringList ids);
    QCoro::Task<> lotto(std::shared_ptr<Generazione> g, QStringList ids, quint64 numero);
    void pianificaRitenti(const std::shared_ptr<Generazione>& g, const QStringList& mancanti);
    void pubblica(const Generazione& g, Traduzioni traduzioni);

    ChiaveMessaggi m_chiave;
    std::shared_ptr<Generazione> m_g;
};

// Keyed by (client, target language, host); nothing is fetched for the empty language.
extern const velplat::NotifierProviderFamily<TraduzioniNotifier, ChiaveMessaggi> conversationTraduzioniProvider;

// The ids still to translate, sorted and joined with ",": the same set gives the same text.
extern const velplat::ProviderFamily<QString, ChiaveMessaggi> conversationIdsDaTradurreProvider;

bool haTraduzioneIn(const nlohmann::ordered_json& metadata, const QString& lingua);
// Ids of client and agent rows with a text, not deleted and not yet translated, each once.
QStringList idsDaTradurre(const nlohmann::ordered_json& righe, const QString& lingua);
// GET "/chat/messages/<client>" with "translate_to" and at most the first 100 ids.
QCoro::Task<Traduzioni> richiediTraduzioni(std::shared_ptr<ApiClient> client, std::optional<QString> hostStudioId,
                                           QStringList ids, QString lingua, QString clientId);
Traduzioni traduzioniDalleRighe(const nlohmann::ordered_json& righe);
// The rows with the translations written over their metadata (a map made for a row without
// one). Takes its own copy: pass a list about to be published with std::move.
nlohmann::ordered_json sovrapponiTraduzioni(nlohmann::ordered_json righe, const Traduzioni& traduzioni);

} // namespace vl::conversations
