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

// The common shapes read without regular expressions, for lists of thousands of rows:
// "YYYY-MM-DD HH:MM[:SS[.f...]]" (no zone) and "YYYY-MM-DDTHH:MM[:SS[.f...]][Z|+HH:MM]".
// Anything unusual (another shape, hour 24, a leap second) is left to the full reader.
enum class Lettura { letta, nessuna, daVerificare };

template<class Testo>
Lettura leggiVeloce(const Testo& t, qint64& ms)
{
    auto c = [&](qsizetype i) -> int { return static_cast<int>(static_cast<unsigned char>(t[i])); };
    const qsizetype n = static_cast<qsizetype>(t.size());
    auto cifre = [&](qsizetype da, int quante, int& valore) {
        valore = 0;
        for (int k = 0; k < quante; ++k) {
            if (da + k >= n || c(da + k) < '0' || c(da + k) > '9')
                return false;
            valore = valore * 10 + (c(da + k) - '0');
        }
        return true;
    };
    int anno, mese, giorno, ora, minuto, secondo = 0, milli = 0;
    if (n < 16 || !cifre(0, 4, anno) || c(4) != '-' || !cifre(5, 2, mese) || c(7) != '-' || !cifre(8, 2, giorno)
        || (c(10) != ' ' && c(10) != 'T') || !cifre(11, 2, ora) || c(13) != ':' || !cifre(14, 2, minuto))
        return Lettura::daVerificare;
    const bool spazio = c(10) == ' ';
    qsizetype i = 16;
    if (i < n && c(i) == ':') {
        if (!cifre(i + 1, 2, secondo))
            return Lettura::daVerificare;
        i += 3;
    }
    if (i < n && c(i) == '.') {
        ++i;
        const qsizetype inizio = i;
        while (i < n && c(i) >= '0' && c(i) <= '9') {
            if (i - inizio < 3)
                milli = milli * 10 + (c(i) - '0');
            ++i;
        }
        if (i == inizio)
            return Lettura::daVerificare;
        for (qsizetype k = i - inizio; k < 3; ++k)
            milli *= 10;
    }
    int scarto = 0;
    if (i < n) {
        if (spazio)
            return Lettura::daVerificare;
        if (c(i) == 'Z' && i + 1 == n) {
        } else if ((c(i) == '+' || c(i) == '-') && i + 6 == n && c(i + 3) == ':') {
            int sh, sm;
            if (!cifre(i + 1, 2, sh) || !cifre(i + 4, 2, sm) || sh > 23 || sm > 59)
                return Lettura::daVerificare;
            scarto = (sh * 60 + sm) * (c(i) == '-' ? -1 : 1);
        } else {
            return Lettura::daVerificare;
        }
    }
    const QDate data(anno, mese, giorno);
    if (!data.isValid() || ora > 23 || minuto > 59 || secondo > 59)
        return Lettura::daVerificare;
    constexpr qint64 kGiornoUnix = 2440588; // the Julian day of 1970-01-01
    ms = (data.toJulianDay() - kGiornoUnix) * 86'400'000LL + ora * 3'600'000LL + minuto * 60'000LL + secondo * 1000LL
        + milli - scarto * 60'000LL;
    return Lettura::letta;
}

std::optional<qint64> istanteMs(const std::optional<QDateTime>& quando)
{
    return quando ? std::optional<qint64>(quando->toMSecsSinceEpoch()) : std::nullopt;
}

struct Chiave {
    std::optional<qint64> quando; // ms since 1970, UTC
    QString id;
};

Chiave chiaveDi(const Json& riga)
{
    if (!riga.is_object())
        return Chiave{std::nullopt, QString()};
    const auto valore = riga.find("last_ts");
    return Chiave{valore == riga.end() ? std::nullopt : chatTimestampMs(*valore), idDi(riga)};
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
    qint64 ms = 0;
    const QByteArray latino = testo.size() <= 40 ? testo.toLatin1() : QByteArray();
    if (!latino.isEmpty() && leggiVeloce(latino, ms) == Lettura::letta)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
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

std::optional<qint64> chatTimestampMs(const Json& valore)
{
    if (valore.is_string()) {
        const std::string& testo = valore.get_ref<const std::string&>();
        // Surrounding blanks are trimmed by the full reader.
        if (!testo.empty() && testo.front() > ' ' && testo.back() > ' ') {
            qint64 ms = 0;
            if (leggiVeloce(testo, ms) == Lettura::letta)
                return ms;
        }
        return istanteMs(parseChatTimestamp(QString::fromStdString(testo)));
    }
    if (valore.is_null())
        return std::nullopt;
    return istanteMs(parseChatTimestamp(QString::fromStdString(valore.dump())));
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
