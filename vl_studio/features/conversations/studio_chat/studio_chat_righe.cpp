#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include "vel_kit/i18n/s.h"
#include "platform/http/http_failure.h"

#include <QLocale>

#include <array>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

QString t_righe(const char* key, const S::Params& params = {})
{
    return S::current().t(QString::fromLatin1(key), params);
}

std::optional<QDateTime> istante(const Json& row)
{
    const QString testo = rigaTesto(row, "created_at").trimmed();
    if (testo.isEmpty())
        return std::nullopt;
    return parseChatTimestamp(testo);
}

QString locale(const QString& language)
{
    if (language == QStringLiteral("en"))
        return QStringLiteral("en_US");
    if (language == QStringLiteral("de"))
        return QStringLiteral("de_DE");
    if (language == QStringLiteral("es"))
        return QStringLiteral("es_ES");
    if (language == QStringLiteral("fr"))
        return QStringLiteral("fr_FR");
    if (language == QStringLiteral("pt"))
        return QStringLiteral("pt_PT");
    return QStringLiteral("it_IT");
}

bool contiene(const Json& row, const char* key, const QString& query)
{
    return rigaTesto(row, key).toLower().contains(query);
}

} // namespace

QString studioMediaType(const Json& row)
{
    return rigaTesto(row, "media_type").toLower();
}

Json studioMeta(const Json& row)
{
    const Json& meta = rigaMappa(row, "metadata");
    return meta.is_object() ? meta : Json::object();
}

bool studioRowIsHandoff(const Json& row)
{
    return studioMediaType(row) == QStringLiteral("handoff")
           || rigaTesto(studioMeta(row), "kind") == QStringLiteral("client_handoff");
}

bool studioRowIsSystem(const Json& row)
{
    return studioMediaType(row) == QStringLiteral("system")
           && rigaTesto(studioMeta(row), "kind") != QStringLiteral("client_handoff");
}

QString studioRowTime(const Json& row)
{
    const std::optional<QDateTime> quando = istante(row);
    if (!quando)
        return {};
    return quando->toLocalTime().toString(QStringLiteral("HH:mm"));
}

std::optional<QDate> studioRowDay(const Json& row)
{
    const std::optional<QDateTime> quando = istante(row);
    if (!quando)
        return std::nullopt;
    return quando->toLocalTime().date();
}

bool studioChatIsDifferentDay(const Json& previous, const Json& current)
{
    const auto a = studioRowDay(previous);
    const auto b = studioRowDay(current);
    return a && b && *a != *b;
}

QString studioChatDateLabel(const Json& row, const QDate& today, const QString& language)
{
    const std::optional<QDate> giorno = studioRowDay(row);
    if (!giorno)
        return {};
    if (*giorno == today)
        return t_righe("conversations.giorno_oggi");
    if (*giorno == today.addDays(-1))
        return t_righe("conversations.giorno_ieri");
    const QLocale date(locale(language));
    return date.toString(*giorno, giorno->year() == today.year() ? QStringLiteral("d MMMM") : QStringLiteral("d MMMM yyyy"));
}

QString studioSenderKey(const Json& row)
{
    if (rigaHa(row, "sender_id"))
        return rigaTesto(row, "sender_id");
    return rigaTesto(row, "sender_type");
}

QColor studioRoomColorFor(const QString& key)
{
    static constexpr std::array<QRgb, 8> kTavolozza = {0xFF0EA5E9, 0xFF14B8A6, 0xFFF97316, 0xFFEF4444,
                                                       0xFF84CC16, 0xFF06B6D4, 0xFFE11D48, 0xFF2563EB};
    const QString chiave = key.trimmed();
    quint32 h = 0;
    for (const QChar c : chiave)
        h = (h * 31 + c.unicode()) & 0x7FFFFFFF;
    return QColor::fromRgba(kTavolozza[h % kTavolozza.size()]);
}

QColor studioPurple()
{
    return QColor::fromRgba(0xFF8B5CF6);
}

QString resolveArtistLabel(const QString& key, const Json* artists)
{
    const QString chiave = key.trimmed();
    if (chiave.isEmpty())
        return t_righe("conversations.studio_room_artist_fallback");
    if (!artists || !artists->is_array())
        return chiave;
    for (const Json& artista : *artists) {
        if (!artista.is_object())
            continue;
        if (rigaTesto(artista, "id") != chiave && rigaTesto(artista, "slug") != chiave)
            continue;
        for (const char* nome : {"display_name", "name"}) {
            const QString testo = rigaTesto(artista, nome);
            if (!testo.isEmpty())
                return testo;
        }
        return chiave;
    }
    return chiave;
}

QString studioArtistTitle(const QString& artistId, const Json* artists)
{
    if (!artists || !artists->is_array())
        return artistId;
    for (const Json& artista : *artists) {
        if (!artista.is_object())
            continue;
        const QString id = rigaHa(artista, "id") ? rigaTesto(artista, "id") : rigaTesto(artista, "slug");
        if (id != artistId)
            continue;
        for (const char* nome : {"display_name", "name"}) {
            const QString testo = rigaTesto(artista, nome);
            if (!testo.isEmpty())
                return testo;
        }
        return artistId;
    }
    return artistId;
}

bool studioMessageMatchesSearch(const Json& row, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    if (contiene(row, "content", q) || contiene(row, "reply_to_preview", q))
        return true;
    const Json& snapshot = rigaMappa(rigaMappa(row, "metadata"), "snapshot");
    if (!snapshot.is_object())
        return false;
    for (const char* chiave : {"client_name", "subject", "local_date", "local_time"}) {
        if (contiene(snapshot, chiave, q))
            return true;
    }
    const auto snippets = snapshot.find("chat_snippets");
    if (snippets != snapshot.end() && snippets->is_array()) {
        for (const Json& snippet : *snippets) {
            if (contiene(snippet, "text", q))
                return true;
        }
    }
    return false;
}

Json handoffSnapshot(const Json& meta)
{
    const Json& snapshot = rigaMappa(meta, "snapshot");
    return snapshot.is_object() ? snapshot : meta;
}

HandoffStatus handoffStatus(const Json& meta)
{
    const QString stato = rigaHa(meta, "status") ? rigaTesto(meta, "status") : QStringLiteral("pending");
    if (stato == QStringLiteral("pending"))
        return HandoffStatus::pending;
    if (stato == QStringLiteral("accepted"))
        return HandoffStatus::accepted;
    if (stato == QStringLiteral("rejected"))
        return HandoffStatus::rejected;
    return HandoffStatus::other;
}

QString handoffClientId(const Json& meta)
{
    const QString dalloSnapshot = rigaTesto(handoffSnapshot(meta), "wa_user_id");
    return dalloSnapshot.isEmpty() ? rigaTesto(meta, "wa_user_id") : dalloSnapshot;
}

int handoffCount(const Json& snapshot, const char* key)
{
    const auto valore = snapshot.is_object() ? snapshot.find(key) : snapshot.end();
    if (valore == snapshot.end() || !valore->is_number())
        return 0;
    return static_cast<int>(valore->get<double>());
}

QString handoffRespondErrorText(const std::exception_ptr& error, bool* alreadyResolved)
{
    if (alreadyResolved)
        *alreadyResolved = false;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const vl::HttpFailure& failure) {
        if (failure.response() && failure.response()->body.is_object()) {
            const Json& body = failure.response()->body;
            const QString codice = rigaTesto(body, "error");
            if (codice == QStringLiteral("handoff_already_resolved")) {
                if (alreadyResolved)
                    *alreadyResolved = true;
                return t_righe("conversations.studio_handoff_already_resolved");
            }
            if (codice == QStringLiteral("slot_taken")) {
                const auto conflitti = body.find("conflicts");
                if (conflitti != body.end() && conflitti->is_array() && !conflitti->empty()) {
                    QStringList titoli;
                    for (const Json& evento : *conflitti) {
                        const QString titolo = rigaTesto(evento, "title");
                        titoli << (titolo.isEmpty() ? t_righe("calendar.event_fallback") : titolo);
                    }
                    return t_righe("calendar.slot_taken_conflicts", {{QStringLiteral("conflicts"), titoli.join(QStringLiteral(", "))}});
                }
                return t_righe("calendar.slot_taken");
            }
        }
    } catch (...) {
    }
    return t_righe("common.error") + QStringLiteral(": ") + fraseErrore(error);
}

} // namespace vl::conversations
