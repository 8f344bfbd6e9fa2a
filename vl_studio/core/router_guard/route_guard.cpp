#include "vl_studio/core/router_guard/route_guard.h"

#include "platform/routing/location.h"

namespace vl {

namespace {

bool isOrUnder(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

FattiDellaGuardia FattiDellaGuardia::daSessione(const AuthState& session, bool hasAffiliationGuestAccess,
                                                bool unifiedAffiliationPortal)
{
    FattiDellaGuardia fatti;
    fatti.isAuthenticated = session.isAuthenticated;
    fatti.isArtist = session.role == AuthRole::artist;
    fatti.needsLegalAcceptance = session.needsLegalAcceptance;
    fatti.hasAffiliationGuestAccess = hasAffiliationGuestAccess;
    fatti.unifiedAffiliationPortal = unifiedAffiliationPortal;
    return fatti;
}

bool eRottaSenzaSessione(const QString& path)
{
    return path == QLatin1String("/login") || path == QLatin1String("/onboarding")
        || path == QLatin1String("/negozio");
}

std::optional<QString> rottaDellaGuardia(const FattiDellaGuardia& fatti)
{
    const QString& path = fatti.path;
    if (!fatti.isAuthenticated) {
        if (eRottaSenzaSessione(path))
            return std::nullopt;
        return QStringLiteral("/login");
    }

    // "/login?cambio=..." is the switch to another account: only the key's presence counts.
    if (path == QLatin1String("/login") && !fatti.query.contains(QStringLiteral("cambio")))
        return QStringLiteral("/");
    if (eRottaSenzaSessione(path))
        return std::nullopt;
    // Artists never meet the legal gate: their portal has its own terms.
    if (fatti.needsLegalAcceptance && !fatti.isArtist && path != QLatin1String("/legal-accept"))
        return QStringLiteral("/legal-accept");
    if (fatti.isArtist && !isOrUnder(path, QStringLiteral("/artist")))
        return QStringLiteral("/artist");
    if (fatti.hasAffiliationGuestAccess && fatti.unifiedAffiliationPortal
        && isOrUnder(path, QStringLiteral("/collaborations")))
        return QStringLiteral("/artists");
    if (path == QLatin1String("/agent") || path == QLatin1String("/agent/")) {
        const auto open = fatti.query.constFind(QStringLiteral("open"));
        if (open == fatti.query.constEnd())
            return QStringLiteral("/agent/status");
        // Encoded again, so a value holding '&', '#' or '%' stays one parameter.
        return velplat::Location::fromParts({QStringLiteral("agent"), QStringLiteral("functions")},
                                            {{QStringLiteral("open"), open.value()}})
            .toString();
    }
    return std::nullopt;
}

velplat::RouteRedirect redirectDellaGuardia(std::function<FattiDellaGuardia()> fattiDellaSessione)
{
    return [fatti = std::move(fattiDellaSessione)](const velplat::RouteState& state) -> std::optional<QString> {
        FattiDellaGuardia letti = fatti();
        letti.path = state.path;
        letti.query = state.queryParameters;
        return rottaDellaGuardia(letti);
    };
}

} // namespace vl
