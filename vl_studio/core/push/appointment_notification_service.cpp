#include "vl_studio/core/push/appointment_notification_service.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/exception_text.h"

#include <QDebug>
#include <QStringList>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kOraDelRiassunto = 7;
constexpr qsizetype kRigheMostrate = 4;

QString giorno(const QDate& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString mese(const QDate& date)
{
    return QString::asprintf("%04d-%02d", date.year(), date.month());
}

// The value as text: a text as it is, another value printed; null or absent gives nothing.
std::optional<QString> testo(const Json& row, const char* key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

QString inizio(const Json& row)
{
    if (auto start = testo(row, "start_ts"))
        return *start;
    return testo(row, "appointment_start_ts").value_or(QString());
}

// The first of the keys with a non-empty text, else `fallback`.
QString primoNonVuoto(const Json& row, std::initializer_list<const char*> keys, const QString& fallback)
{
    for (const char* key : keys) {
        const std::optional<QString> value = testo(row, key);
        if (value && !value->trimmed().isEmpty())
            return *value;
    }
    return fallback;
}

const Json* righe(const Json& answer)
{
    if (!answer.is_object())
        return nullptr;
    for (const char* key : {"bookings", "rows"}) {
        const auto it = answer.find(key);
        if (it != answer.end() && it->is_array())
            return &*it;
    }
    return nullptr;
}

QString riga(const Json& row)
{
    const QString start = inizio(row);
    // Hours and minutes of an ISO date-time.
    QString line = start.size() >= 16 ? start.mid(11, 5) : QString();
    line += QStringLiteral(" · ") + primoNonVuoto(row, {"client_name", "wa_user_id"}, QStringLiteral("Cliente"));
    const QString artist = testo(row, "artist").value_or(QString());
    if (!artist.isEmpty())
        line += QStringLiteral(" (") + artist + QLatin1Char(')');
    return line;
}

} // namespace

AppointmentNotificationService::AppointmentNotificationService(Dipendenze dipendenze)
    : m_dip(std::move(dipendenze))
{
    if (!m_dip.adesso)
        m_dip.adesso = [] { return QDateTime::currentDateTime(); };
}

std::optional<AppointmentNotificationService::Riassunto>
AppointmentNotificationService::riassuntoDelGiorno(const Json& answer, const QString& oggi)
{
    std::vector<const Json*> kept;
    if (const Json* rows = righe(answer)) {
        for (const Json& row : *rows) {
            if (row.is_object() && inizio(row).startsWith(oggi))
                kept.push_back(&row);
        }
    }
    if (kept.empty())
        return std::nullopt;
    QStringList lines;
    for (std::size_t i = 0; i < kept.size() && i < std::size_t(kRigheMostrate); ++i)
        lines.append(riga(*kept[i]));
    QString body = lines.join(QLatin1Char('\n'));
    const qsizetype count = qsizetype(kept.size());
    if (count > kRigheMostrate)
        body += QStringLiteral("\n+%1 altri").arg(count - kRigheMostrate);
    const QString title
        = QStringLiteral("Oggi · %1 appuntament").arg(count) + (count == 1 ? QLatin1Char('o') : QLatin1Char('i'));
    return Riassunto{title, body};
}

QCoro::Task<> AppointmentNotificationService::maybeShowMorningDigest(ApiClient& client)
{
    const NotificheRiassunto notifiche = m_dip.notifiche;
    const std::shared_ptr<bool> inCorso = m_inCorso;
    if (*inCorso)
        co_return;
    if (!notifiche.abilitate || !notifiche.abilitate() || !notifiche.appuntamentiGiornalieri
        || !notifiche.appuntamentiGiornalieri())
        co_return;
    const QDateTime now = m_dip.adesso();
    if (now.time().hour() < kOraDelRiassunto)
        co_return;
    const QString today = giorno(now.date());
    if (RareveDcopedPrefs::getString(kChiaveUltimoGiorno) == today)
        co_return;

    *inCorso = true;
    try {
        const ApiQuery query{{QStringLiteral("month"), mese(now.date())}};
        const QString path = QStringLiteral("/bookings");
        const Json answer = co_await client.get(path, query);
        const std::optional<Riassunto> riassunto = riassuntoDelGiorno(answer, today);
        if (riassunto) {
            if (!notifiche.mostra)
                throw std::runtime_error("no notification facility");
            co_await notifiche.mostra(riassunto->titolo, riassunto->corpo, kPayload);
        }
        RareveDcopedPrefs::setString(kChiaveUltimoGiorno, today);
    } catch (...) {
        // The day stays unhandled: the next start or resume tries again.
        qWarning().noquote() << "AppointmentNotificationService digest: "
                                    + velplat::exceptionText(std::current_exception());
    }
    *inCorso = false;
}

} // namespace vl
