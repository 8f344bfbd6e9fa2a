#include "vl_studio/features/conversations/conversation_thread_rows.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

const Json& valoreIdRiga(const Json& riga)
{
    static const Json assente;
    if (!riga.is_object())
        return assente;
    const auto it = riga.find("id");
    return it == riga.end() ? assente : *it;
}

// The id as the text key of a set: distinct for distinct stored values ("5" and 5 differ).
std::string chiaveId(const Json& riga)
{
    return valoreIdRiga(riga).dump();
}

constexpr qint64 kSenzaIstante = std::numeric_limits<qint64>::min();

// A row's instant in ms; rows without a readable time sort before every other.
qint64 istanteDi(const Json& riga)
{
    const auto valore = riga.is_object() ? riga.find("created_at") : riga.end();
    if (valore == riga.end())
        return kSenzaIstante;
    return chatTimestampMs(*valore).value_or(kSenzaIstante);
}

bool mittenteDelloStudio(const QString& tipo)
{
    return tipo != QLatin1String("client") && tipo != QLatin1String("agent") && tipo != QLatin1String("system");
}

} // namespace

QString idLocaleTesto(std::chrono::system_clock::time_point adesso)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(adesso.time_since_epoch()).count();
    return kPrefissoTestoLocale + QString::number(us);
}

QString idLocaleImmagine(int posto, std::chrono::system_clock::time_point adesso)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(adesso.time_since_epoch()).count();
    return kPrefissoImmagineLocale + QString::number(ms) + QLatin1Char('_') + QString::number(posto);
}

QString oraProvvisoria(std::chrono::system_clock::time_point adesso)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(adesso.time_since_epoch()).count();
    const qint64 ms = us >= 0 ? us / 1000 : (us - 999) / 1000;
    const int resto = static_cast<int>(us - ms * 1000);
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("%1Z").arg(resto, 3, 10, QLatin1Char('0'));
}

bool eProvvisoria(const Json& riga)
{
    return rigaFlag(rigaMappa(riga, "metadata"), "_local");
}

Json buildOptimisticTextMessage(const QString& localId, const std::optional<QString>& replyToId,
                                const std::optional<QString>& replyPreview, const QString& senderId,
                                const QString& senderType, const QString& text, const QString& clientId)
{
    Json riga = Json::object();
    riga["id"] = localId.toStdString();
    riga["wa_user_id"] = clientId.toStdString();
    riga["sender_type"] = senderType.toStdString();
    riga["sender_id"] = senderId.toStdString();
    riga["content"] = text.toStdString();
    riga["media_type"] = nullptr;
    riga["media_url"] = nullptr;
    riga["channel"] = "app";
    riga["status"] = "pending";
    riga["created_at"] = oraProvvisoria().toStdString();
    if (replyToId && !replyToId->isEmpty())
        riga["reply_to_message_id"] = replyToId->toStdString();
    if (replyPreview && !replyPreview->isEmpty())
        riga["reply_to_preview"] = replyPreview->toStdString();
    riga["metadata"] = Json{{"_local", true}};
    return riga;
}

Json buildOptimisticImageMessage(const QString& localId, const QString& clientId)
{
    Json riga = Json::object();
    riga["id"] = localId.toStdString();
    riga["wa_user_id"] = clientId.toStdString();
    riga["sender_type"] = "admin";
    riga["sender_id"] = "me";
    riga["content"] = "";
    riga["media_type"] = "image";
    riga["media_url"] = nullptr;
    riga["channel"] = "app";
    riga["created_at"] = oraProvvisoria().toStdString();
    riga["metadata"] = Json{{"_local", true}};
    return riga;
}

QString senderIdPrecedente(const Json& righe, const QString& senderType)
{
    if (!righe.is_array())
        return QStringLiteral("me");
    for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
        if (!it->is_object() || rigaTesto(*it, "sender_type") != senderType || eProvvisoria(*it))
            continue;
        const QString id = rigaTesto(*it, "sender_id").trimmed();
        if (!id.isEmpty())
            return id;
    }
    return QStringLiteral("me");
}

Json rigaDaEsitoInvio(const Json& provvisoria, const Json& esito)
{
    const QString idServer = rigaTesto(esito, "message_id");
    Json metadata = rigaMappa(provvisoria, "metadata");
    if (!metadata.is_object())
        metadata = Json::object();
    metadata.erase("_local");
    QString stato;
    if (rigaFlag(esito, "graph_accepted"))
        stato = QStringLiteral("sent");
    else if (rigaHa(esito, "delivery_error"))
        stato = QStringLiteral("failed");
    else
        stato = rigaHa(provvisoria, "status") ? rigaTesto(provvisoria, "status") : QStringLiteral("pending");
    Json confermata = provvisoria.is_object() ? provvisoria : Json::object();
    if (!idServer.isEmpty())
        confermata["id"] = idServer.toStdString();
    confermata["status"] = stato.toStdString();
    confermata["metadata"] = std::move(metadata);
    return confermata;
}

Json senzaProvvisoriaGemella(const Json& righe, const Json& entrante)
{
    if (!righe.is_array() || eProvvisoria(entrante))
        return righe;
    const QString tipo = rigaTesto(entrante, "sender_type");
    if (!mittenteDelloStudio(tipo))
        return righe;
    QStringList candidati;
    for (const QString& testo : {rigaTesto(entrante, "content").trimmed(),
                                 rigaTesto(rigaMappa(entrante, "metadata"), "original_content").trimmed()}) {
        if (!testo.isEmpty())
            candidati.append(testo);
    }
    if (candidati.isEmpty())
        return righe;
    Json restanti = Json::array();
    bool tolta = false;
    for (const Json& riga : righe) {
        if (!tolta && eProvvisoria(riga) && rigaTesto(riga, "sender_type") == tipo
            && candidati.contains(rigaTesto(riga, "content").trimmed())) {
            tolta = true;
            continue;
        }
        restanti.push_back(riga);
    }
    return restanti;
}

Json mergeConversationMessages(const Json& server, const Json& locali)
{
    struct Voce {
        qint64 quando;
        const Json* riga;
    };
    std::vector<Voce> voci;
    voci.reserve((server.is_array() ? server.size() : 0) + (locali.is_array() ? locali.size() : 0));
    std::unordered_set<std::string> visti;
    visti.reserve(voci.capacity());
    const auto prendi = [&](const Json& elenco) {
        if (!elenco.is_array())
            return;
        for (const Json& riga : elenco) {
            // Only rows: anything else in a list is not a message.
            if (!riga.is_object() || !visti.insert(chiaveId(riga)).second)
                continue;
            voci.push_back(Voce{istanteDi(riga), &riga});
        }
    };
    prendi(server);
    prendi(locali);
    std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) { return a.quando < b.quando; });
    Json unite = Json::array();
    unite.get_ref<Json::array_t&>().reserve(voci.size());
    for (const Voce& voce : voci)
        unite.push_back(*voce.riga);
    return unite;
}

std::pair<bool, QString> mittenteLeggibile(const Json& riga)
{
    return {rigaTesto(riga, "sender_type") == QLatin1String("artist"), rigaTesto(riga, "sender_name").trimmed()};
}

bool stessoId(const Json& a, const Json& b)
{
    return valoreIdRiga(a) == valoreIdRiga(b);
}

} // namespace vl::conversations
