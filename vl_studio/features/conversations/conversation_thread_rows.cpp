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

// Days from 1970-01-01 to a valid civil date (proleptic Gregorian).
qint64 giorniDalCivile(int anno, int mese, int giorno)
{
    anno -= mese <= 2 ? 1 : 0;
    const int era = (anno >= 0 ? anno : anno - 399) / 400;
    const int annoEra = anno - era * 400;
    const int giornoAnno = (153 * (mese + (mese > 2 ? -3 : 9)) + 2) / 5 + giorno - 1;
    const int giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
    return static_cast<qint64>(era) * 146097 + giornoEra - 719468;
}

bool cifre(const std::string& t, size_t da, size_t quante, int& valore)
{
    if (da + quante > t.size())
        return false;
    valore = 0;
    for (size_t i = da; i < da + quante; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        valore = valore * 10 + (t[i] - '0');
    }
    return true;
}

// The two forms rows carry, read without building a QDateTime: the server's
// "YYYY-MM-DD HH:MM[:SS[.f]]" (UTC) and "YYYY-MM-DDTHH:MM[:SS[.f]]" with or without a final
// "Z". Read as parseChatTimestamp reads them (milliseconds kept); none for any other text,
// which then goes to parseChatTimestamp itself.
std::optional<qint64> istanteRapido(const std::string& t)
{
    int anno = 0, mese = 0, giorno = 0, ora = 0, minuto = 0, secondo = 0;
    if (t.size() < 16 || !cifre(t, 0, 4, anno) || t[4] != '-' || !cifre(t, 5, 2, mese) || t[7] != '-'
        || !cifre(t, 8, 2, giorno) || (t[10] != ' ' && t[10] != 'T') || !cifre(t, 11, 2, ora) || t[13] != ':'
        || !cifre(t, 14, 2, minuto))
        return std::nullopt;
    size_t i = 16;
    if (i < t.size() && t[i] == ':') {
        if (!cifre(t, 17, 2, secondo))
            return std::nullopt;
        i = 19;
    }
    int ms = 0;
    if (i < t.size() && t[i] == '.') {
        size_t fine = i + 1;
        while (fine < t.size() && t[fine] >= '0' && t[fine] <= '9')
            ++fine;
        if (fine == i + 1)
            return std::nullopt;
        for (size_t k = i + 1; k < i + 4; ++k)
            ms = ms * 10 + (k < fine ? t[k] - '0' : 0);
        i = fine;
    }
    // A "Z" only after the ISO form: the server's form with a zone is no time at all.
    if (i < t.size() && t[i] == 'Z' && t[10] == 'T')
        ++i;
    if (i != t.size())
        return std::nullopt;
    static constexpr int kGiorniMese[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    if (mese < 1 || mese > 12 || giorno < 1 || giorno > kGiorniMese[mese - 1] || (mese == 2 && giorno == 29 && !bisestile)
        || ora > 23 || minuto > 59 || secondo > 59)
        return std::nullopt;
    const qint64 secondi = giorniDalCivile(anno, mese, giorno) * 86400 + ora * 3600 + minuto * 60 + secondo;
    return secondi * 1000 + ms;
}

// A row's instant in ms; rows without a readable time sort before every other.
qint64 istanteDi(const Json& riga)
{
    const auto valore = riga.find("created_at");
    if (valore != riga.end() && valore->is_string()) {
        if (const std::optional<qint64> rapido = istanteRapido(valore->get_ref<const std::string&>()))
            return *rapido;
    }
    const std::optional<QDateTime> quando = parseChatTimestamp(rigaTesto(riga, "created_at"));
    return quando ? quando->toMSecsSinceEpoch() : kSenzaIstante;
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
