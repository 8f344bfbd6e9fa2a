#include "vl_studio/features/conversations/artist_client_booking.h"

#include "vl_studio/features/conversations/conversation_facts.h"
#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include <QRegularExpression>

namespace vl::conversations {

std::optional<QString> slugTitolareDegliArtisti(const nlohmann::ordered_json& artists)
{
    if (!artists.is_array())
        return std::nullopt;
    for (const nlohmann::ordered_json& artista : artists) {
        if (!rigaFlag(artista, "is_owner"))
            continue;
        const QString slug = rigaHa(artista, "slug") ? rigaTesto(artista, "slug") : rigaTesto(artista, "id");
        if (!slug.isEmpty())
            return slug;
    }
    return std::nullopt;
}

QString PortalBookingScope::bookingPatch(const QString& clientId) const
{
    if (isHost())
        return apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), *hostStudioId, QStringLiteral("bookings"),
                        IndirizzoCliente::segmento(clientId, hostStudioId)});
    return apiPath({QStringLiteral("artist"), QStringLiteral("bookings"), IndirizzoCliente::segmento(clientId)});
}

ArtistClientBookingForm ArtistClientBookingForm::prefilled(const QString& displayName, const QString& clientId,
                                                           const std::optional<QString>& email,
                                                           const std::optional<QString>& subject)
{
    ArtistClientBookingForm form;
    form.name = nomeClienteDaPrecompilare(displayName, clientId);
    form.email = email.value_or(QString());
    form.subject = subject.value_or(QString());
    return form;
}

std::optional<QString> ArtistClientBookingForm::refusalKey() const
{
    static const QRegularExpression giorno(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString data = date.trimmed();
    if (data.isEmpty() || !giorno.match(data).hasMatch())
        return QStringLiteral("artist_portal.invalid_date");
    if (name.trimmed().isEmpty())
        return QStringLiteral("artist_portal.client_name");
    return std::nullopt;
}

nlohmann::ordered_json ArtistClientBookingForm::body() const
{
    bool intero = false;
    const int minuti = durationMinutes.trimmed().toInt(&intero);
    nlohmann::ordered_json corpo{
        {"booking_status", "booked"},
        {"local_date", date.trimmed().toStdString()},
        {"local_time", time.trimmed().toStdString()},
        {"duration_minutes", intero ? minuti : 60},
        {"client_name", name.trimmed().toStdString()},
    };
    if (!email.trimmed().isEmpty())
        corpo["client_email"] = email.trimmed().toStdString();
    if (!subject.trimmed().isEmpty())
        corpo["subject_text"] = subject.trimmed().toStdString();
    return corpo;
}

QString bookingDateText(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace vl::conversations
