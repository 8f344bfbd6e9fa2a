#pragma once
// Booking a client's appointment from a conversation, the parts that hold no screen: the
// owner's artist slug among the studio's artists, the booking path of the artist's own scope
// or of a host studio, and the artist's short form (its values, what refuses it, the body it
// sends).
//
//   ArtistClientBookingForm form = ArtistClientBookingForm::prefilled(name, clientId, email, subject);
//   if (const std::optional<QString> key = form.refusalKey()) { notice(t(*key)); return false; }
//   co_await repository->bookArtistClient(clientId, hostStudioId, form.body());

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

// The first artist with `is_owner` true whose `slug` (else `id`) as text is not empty.
std::optional<QString> slugTitolareDegliArtisti(const nlohmann::ordered_json& artists);

// Booking paths of the artist's own scope, or of a host studio where the artist is a guest.
struct PortalBookingScope {
    std::optional<QString> hostStudioId;

    bool isHost() const { return hostStudioId && !hostStudioId->isEmpty(); }
    // "/affiliations/host/<host>/bookings/<client>" or "/artist/bookings/<client>", every
    // part one encoded segment.
    QString bookingPatch(const QString& clientId) const;
};

struct ArtistClientBookingForm {
    QString name;
    QString email;
    QString subject;
    QString date; // year-month-day
    QString time = QStringLiteral("12:00");
    QString durationMinutes = QStringLiteral("60");

    // The name is left empty when the display name only repeats the client's id.
    static ArtistClientBookingForm prefilled(const QString& displayName, const QString& clientId,
                                             const std::optional<QString>& email,
                                             const std::optional<QString>& subject);
    // The text key of the first refusal (the date before the name), none when it may be sent.
    std::optional<QString> refusalKey() const;
    // The PATCH body: an unreadable duration goes as 60, the time as typed, an empty e-mail
    // or subject not at all.
    nlohmann::ordered_json body() const;
};

// The day picked in the date picker as the form writes it.
QString bookingDateText(int year, int month, int day);

} // namespace vl::conversations
