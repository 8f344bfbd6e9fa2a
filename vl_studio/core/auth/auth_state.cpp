#include "vl_studio/core/auth/auth_state.h"

namespace vl {

const AuthState& AuthState::signedOut()
{
    static const AuthState state;
    return state;
}

bool AuthState::isSoloArtistAccount() const
{
    return accountType == QStringLiteral("artist") || accountType == QStringLiteral("independent_artist");
}

bool AuthState::isStudioOwner() const
{
    return accountType == QStringLiteral("studio") && role == AuthRole::admin;
}

bool AuthState::guidaIlSuoSpazio() const
{
    return role == AuthRole::admin && (accountType == QStringLiteral("studio") || isSoloArtistAccount());
}

bool AuthState::usesAffiliationGuestFeatures() const
{
    return isSoloArtistAccount() || affiliationGuest;
}

AuthState AuthState::copyWith(const AuthStateChanges& changes) const
{
    AuthState next = *this;
    if (changes.accountType)
        next.accountType = *changes.accountType;
    if (changes.affiliationGuest)
        next.affiliationGuest = *changes.affiliationGuest;
    next.error = changes.error;
    if (changes.hasOwnStudio)
        next.hasOwnStudio = *changes.hasOwnStudio;
    if (changes.identityStatus)
        next.identityStatus = *changes.identityStatus;
    if (changes.isLoading)
        next.isLoading = *changes.isLoading;
    if (changes.needsLegalAcceptance)
        next.needsLegalAcceptance = *changes.needsLegalAcceptance;
    if (changes.ownStudioId)
        next.ownStudioId = changes.ownStudioId;
    if (changes.personId)
        next.personId = changes.personId;
    if (changes.roles)
        next.roles = *changes.roles;
    return next;
}

} // namespace vl
