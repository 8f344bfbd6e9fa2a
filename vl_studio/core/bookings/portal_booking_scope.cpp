#include "vl_studio/core/bookings/portal_booking_scope.h"

#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

namespace vl {

PortalBookingScope::PortalBookingScope(std::optional<QString> hostStudioId)
    : m_host(hostStudioId.value_or(QString()).trimmed().isEmpty() ? QString() : *hostStudioId)
{
}

std::optional<QString> PortalBookingScope::hostStudioId() const
{
    if (m_host.isEmpty())
        return std::nullopt;
    return m_host;
}

QString PortalBookingScope::studioArtistsPath() const
{
    if (perStudioOspitante())
        return apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), m_host, QStringLiteral("studio-artists")});
    return apiPath({QStringLiteral("artist"), QStringLiteral("studio-artists")});
}

QString PortalBookingScope::bookingReassignPath(const QString& clientId) const
{
    const QString segmento = IndirizzoCliente::segmento(clientId, hostStudioId());
    if (perStudioOspitante())
        return apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), m_host, QStringLiteral("bookings"),
                        segmento, QStringLiteral("reassign")});
    return apiPath({QStringLiteral("artist"), QStringLiteral("bookings"), segmento, QStringLiteral("reassign")});
}

} // namespace vl
