#pragma once
// The route guard: where a location must lead instead, given the session. A pure function;
// the router's redirect gathers the facts afresh before every navigation and calls it.

#include "vl_studio/core/auth/auth_state.h"

#include "platform/routing/route_table.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace vl {

struct FattiDellaGuardia {
    // The location without its query ("/agent/" for "/agent/?open=faq").
    QString path;
    // The location's query parameters, decoded.
    QMap<QString, QString> query;
    bool isAuthenticated = false;
    bool isArtist = false;
    bool needsLegalAcceptance = false;
    // A signed-in, non-artist account that may use the collaboration screens as a guest.
    bool hasAffiliationGuestAccess = false;
    // The collaboration screens are shown inside the artists page.
    bool unifiedAffiliationPortal = false;

    // The session facts read from `session`; path and query stay empty.
    static FattiDellaGuardia daSessione(const AuthState& session, bool hasAffiliationGuestAccess,
                                        bool unifiedAffiliationPortal);
};

// The pages reachable without a session: "/login", "/onboarding", "/negozio".
bool eRottaSenzaSessione(const QString& path);

// The location to open instead of the requested one, or nullopt to let it through. Never
// returns the requested location itself.
std::optional<QString> rottaDellaGuardia(const FattiDellaGuardia& fatti);

// The router's redirect: the session facts from `fattiDellaSessione`, read afresh on every
// navigation, with the location's path and query.
velplat::RouteRedirect redirectDellaGuardia(std::function<FattiDellaGuardia()> fattiDellaSessione);

} // namespace vl
