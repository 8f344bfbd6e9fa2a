#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/features/conversations/recenza_chat.h"

#include <algorithm>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

QString rigaTesto(const Json& riga, const char* chiave)
{
    if (!riga.is_object())
        return QString();
    const auto valore = riga.find(chiave);
    if (valore == riga.end() || valore->is_null())
        return QString();
    if (valore->is_string())
        return QString::fromStdString(valore->get<std::string>());
    return QString::fromStdString(valore->dump());
}

bool rigaHa(const Json& riga, const char* chiave)
{
    if (!riga.is_object())
        return false;
    const auto valore = riga.find(chiave);
    return valore != riga.end() && !valore->is_null();
}

bool rigaFlag(const Json& riga, const char* chiave)
{
    if (!riga.is_object())
        return false;
    const auto valore = riga.find(chiave);
    return valore != riga.end() && valore->is_boolean() && valore->get<bool>();
}

const Json& rigaMappa(const Json& riga, const char* chiave)
{
    static const Json assente;
    if (!riga.is_object())
        return assente;
    const auto valore = riga.find(chiave);
    return valore != riga.end() && valore->is_object() ? *valore : assente;
}

QString conversationDedupeKey(const Json& riga)
{
    const QString cliente = rigaTesto(riga, "wa_user_id");
    const QString ospite = rigaTesto(riga, "host_studio_id");
    return ospite.isEmpty() ? cliente : ospite + QStringLiteral("::") + cliente;
}

std::optional<QDateTime> oraSicura(const QString& grezzo)
{
    const QString testo = grezzo.trimmed();
    if (testo.isEmpty())
        return std::nullopt;
    const bool soloCifre = std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    if (soloCifre && testo.size() >= 11) {
        bool ok = false;
        const qlonglong ms = testo.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        const QDateTime istante = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        if (!istante.isValid())
            return std::nullopt;
        return istante;
    }
    return parseChatTimestamp(testo);
}

bool velConversationStarred(const Json& riga)
{
    if (!riga.is_object())
        return false;
    const auto valore = riga.find("starred");
    if (valore == riga.end())
        return false;
    if (valore->is_boolean())
        return valore->get<bool>();
    if (valore->is_number_integer() || valore->is_number_unsigned())
        return valore->get<long long>() == 1;
    if (valore->is_number_float())
        return valore->get<double>() == 1.0;
    if (valore->is_string()) {
        const QString testo = QString::fromStdString(valore->get<std::string>());
        return testo == QStringLiteral("1") || testo.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

std::optional<Json> findConversationInList(const Json* righe, const QString& clientId, const QString& hostStudioId)
{
    if (righe == nullptr || !righe->is_array())
        return std::nullopt;
    const QString voluto = hostStudioId.trimmed();
    const Json* primo = nullptr;
    for (const Json& riga : *righe) {
        if (!riga.is_object() || rigaTesto(riga, "wa_user_id") != clientId)
            continue;
        const QString ospite = rigaTesto(riga, "host_studio_id");
        if (!voluto.isEmpty()) {
            if (ospite == voluto)
                return riga;
            continue;
        }
        if (ospite.isEmpty())
            return riga;
        if (primo == nullptr)
            primo = &riga;
    }
    if (primo != nullptr)
        return *primo;
    return std::nullopt;
}

ConversationsChannelTab channelTabFromIndex(int indice)
{
    return static_cast<ConversationsChannelTab>(std::clamp(indice, 0, 3));
}

} // namespace vl::conversations
