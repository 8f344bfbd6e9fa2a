#include "vl_studio/features/conversations/recenza_chat.h"

#include "vl_studio/features/conversations/conversation_records.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

// The client id of a row, else (absent or null) its artist id: studio-chat entries carry only
// the latter.
QString idDi(const Json& riga)
{
    return rigaHa(riga, "wa_user_id") ? rigaTesto(riga, "wa_user_id") : rigaTesto(riga, "artist_id");
}

// Only a date with a time of day and a zone is read; fractions are cut to milliseconds, which
// is all the reader keeps.
std::optional<QDateTime> leggiIso(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(?::\d{2})?)(?:\.(\d+))?(Z|[+-]\d{2}:\d{2})$)"));
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return std::nullopt;
    QString normale = m.captured(1);
    if (normale.size() == 16)
        normale += QStringLiteral(":00");
    const QString frazione = m.captured(2);
    if (!frazione.isEmpty())
        normale += QLatin1Char('.') + (frazione + QStringLiteral("00")).left(3);
    normale += m.captured(3);
    const QDateTime istante = QDateTime::fromString(normale, Qt::ISODateWithMs);
    if (!istante.isValid())
        return std::nullopt;
    return istante.toUTC();
}

struct Chiave {
    std::optional<QDateTime> quando;
    QString id;
};

Chiave chiaveDi(const Json& riga)
{
    return Chiave{parseChatTimestamp(rigaTesto(riga, "last_ts")), idDi(riga)};
}

int confronta(const Chiave& a, const Chiave& b)
{
    if (a.quando && b.quando && *a.quando != *b.quando)
        return *a.quando > *b.quando ? -1 : 1;
    if (a.quando.has_value() != b.quando.has_value())
        return a.quando ? -1 : 1;
    // Plain code-unit order, as the ids are compared everywhere else.
    return QString::compare(a.id, b.id, Qt::CaseSensitive) < 0 ? -1 : (a.id == b.id ? 0 : 1);
}

} // namespace

std::optional<QDateTime> parseChatTimestamp(const QString& grezzo)
{
    QString testo = grezzo.trimmed();
    if (testo.isEmpty())
        return std::nullopt;
    static const QRegularExpression senzaZona(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2})"));
    static const QRegularExpression conScarto(QStringLiteral(R"([+-]\d{2}:\d{2}$)"));
    if (senzaZona.match(testo).hasMatch()) {
        testo[10] = QLatin1Char('T');
        return leggiIso(testo + QLatin1Char('Z'));
    }
    if (testo.endsWith(QLatin1Char('Z')) || conScarto.match(testo).hasMatch())
        return leggiIso(testo);
    if (!testo.contains(QLatin1Char('T'))) {
        const qsizetype spazio = testo.indexOf(QLatin1Char(' '));
        if (spazio >= 0)
            testo[spazio] = QLatin1Char('T');
    }
    return leggiIso(testo + QLatin1Char('Z'));
}

int compareChatRecencyDesc(const Json& a, const Json& b)
{
    return confronta(chiaveDi(a), chiaveDi(b));
}

void sortConversationsByRecency(Json& righe)
{
    if (!righe.is_array() || righe.size() < 2)
        return;
    // Each row's key is read once, not at every comparison.
    std::vector<std::pair<Chiave, Json>> ordinate;
    ordinate.reserve(righe.size());
    for (Json& riga : righe)
        ordinate.emplace_back(chiaveDi(riga), std::move(riga));
    std::stable_sort(ordinate.begin(), ordinate.end(),
                     [](const auto& a, const auto& b) { return confronta(a.first, b.first) < 0; });
    Json risultato = Json::array();
    for (auto& [chiave, riga] : ordinate)
        risultato.push_back(std::move(riga));
    righe = std::move(risultato);
}

} // namespace vl::conversations
