#pragma once
// The one place that chooses between a portal artist's own booking paths ("/artist/...") and
// those of a host studio the artist works in ("/affiliations/host/<id>/..."). Every id goes into
// the path encoded.
//
//   const PortalBookingScope scope(hostStudioId);
//   client.patch(scope.bookingReassignPath(clientId), body);

#include <QString>

#include <optional>

namespace vl {

class PortalBookingScope {
public:
    explicit PortalBookingScope(std::optional<QString> hostStudioId = std::nullopt);

    // A host studio id was given and is not blank.
    bool perStudioOspitante() const { return !m_host.isEmpty(); }
    std::optional<QString> hostStudioId() const;

    // The base and "/studio-artists".
    QString studioArtistsPath() const;
    // The base, "/bookings/", the client's segment and "/reassign".
    QString bookingReassignPath(const QString& clientId) const;

private:
    QString m_host;
};

} // namespace vl
