#include "vl_studio/features/conversations/chat_display_items.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/plain_chat_media.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include <cstdlib>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

QString chiaveMittente(const Json& riga)
{
    const QString mittente = rigaHa(riga, "sender_type") ? rigaTesto(riga, "sender_type") : QStringLiteral("client");
    const Json& metadata = rigaMappa(riga, "metadata");
    QString canale;
    if (rigaHa(riga, "channel"))
        canale = rigaTesto(riga, "channel");
    else if (rigaHa(metadata, "canale"))
        canale = rigaTesto(metadata, "canale");
    else
        canale = rigaTesto(metadata, "channel");
    return mittente + QLatin1Char('|') + rigaTesto(riga, "sender_id") + QLatin1Char('|') + canale;
}

bool idonea(const Json& riga)
{
    return albumIsImageRow(riga) && !rigaFlag(rigaMappa(riga, "metadata"), "deleted")
        && rigaTesto(riga, "reply_to_preview").isEmpty() && rigaTesto(riga, "reply_to_message_id").isEmpty();
}

bool continua(const Json& precedente, const Json& riga)
{
    if (!rigaTesto(precedente, "content").trimmed().isEmpty() || chiaveMittente(precedente) != chiaveMittente(riga))
        return false;
    const std::optional<QDateTime> prima = parseChatTimestamp(rigaTesto(precedente, "created_at"));
    const std::optional<QDateTime> dopo = parseChatTimestamp(rigaTesto(riga, "created_at"));
    return prima && dopo && std::llabs(prima->msecsTo(*dopo)) <= 120'000;
}

} // namespace

bool albumIsImageRow(const Json& riga)
{
    return chatMediaTypeOf(riga) == QStringLiteral("image");
}

std::vector<ChatDisplayItem> raggruppaAlbumFoto(const Json& righe)
{
    std::vector<ChatDisplayItem> voci;
    if (!righe.is_array())
        return voci;
    std::optional<ChatDisplayItem> aperto;
    for (const Json& riga : righe) {
        if (idonea(riga)) {
            if (aperto && continua(aperto->last(), riga)) {
                aperto->messages.push_back(riga);
                continue;
            }
            if (aperto)
                voci.push_back(std::move(*aperto));
            aperto = ChatDisplayItem{{riga}};
            continue;
        }
        if (aperto) {
            voci.push_back(std::move(*aperto));
            aperto.reset();
        }
        voci.push_back(ChatDisplayItem{{riga}});
    }
    if (aperto)
        voci.push_back(std::move(*aperto));
    return voci;
}

Json albumCover(const std::vector<Json>& righe)
{
    if (righe.empty())
        return Json();
    const Json& ultima = righe.back();
    for (size_t i = 0; i < righe.size(); ++i) {
        if (rigaTesto(righe[i], "status").toLower() != QStringLiteral("failed"))
            continue;
        if (i + 1 == righe.size())
            return ultima;
        Json copertina = ultima;
        copertina["status"] = "failed";
        Json metadata = rigaMappa(ultima, "metadata").is_object() ? rigaMappa(ultima, "metadata") : Json::object();
        const Json& fallita = rigaMappa(righe[i], "metadata");
        if (rigaHa(fallita, "delivery_error"))
            metadata["delivery_error"] = fallita["delivery_error"];
        copertina["metadata"] = std::move(metadata);
        return copertina;
    }
    return ultima;
}

std::vector<ChatMediaSource> albumSources(const std::vector<Json>& righe, const QString& apiBase)
{
    std::vector<ChatMediaSource> sorgenti;
    sorgenti.reserve(righe.size());
    for (const Json& riga : righe)
        sorgenti.push_back(ChatMediaSource::fromRow(riga, apiBase));
    return sorgenti;
}

Json albumReactionsOf(const Json& riga)
{
    if (!riga.is_object())
        return Json::array();
    const auto reazioni = riga.find("reactions");
    if (reazioni == riga.end())
        return Json::array();
    if (reazioni->is_array())
        return *reazioni;
    if (reazioni->is_string() && !reazioni->get_ref<const std::string&>().empty()) {
        Json letto = Json::parse(reazioni->get_ref<const std::string&>(), nullptr, false);
        if (letto.is_array())
            return letto;
    }
    return Json::array();
}

} // namespace vl::conversations
