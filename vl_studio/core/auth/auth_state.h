#pragma once
// The session as one immutable value, written only by AuthNotifier. Screens, the route guard
// and most services read it.

#include "vl_studio/core/identity/identity.h"

#include <QList>
#include <QString>

#include <optional>

namespace vl {

// `admin` is every studio account (owners and staff); `artist` the artist and school portals.
enum class AuthRole { none, admin, artist };

struct AuthState;

// What copyWith may change; a field left empty keeps its value, except `error`, which is always
// replaced by what is passed (so a copy that passes none clears it).
struct AuthStateChanges {
    std::optional<QString> accountType = std::nullopt;
    std::optional<bool> affiliationGuest = std::nullopt;
    std::optional<QString> error = std::nullopt;
    std::optional<bool> hasOwnStudio = std::nullopt;
    std::optional<IdentityStatus> identityStatus = std::nullopt;
    std::optional<bool> isLoading = std::nullopt;
    std::optional<bool> needsLegalAcceptance = std::nullopt;
    std::optional<QString> ownStudioId = std::nullopt;
    std::optional<QString> personId = std::nullopt;
    std::optional<QList<RoleView>> roles = std::nullopt;
};

struct AuthState {
    bool isLoading = false;
    // A session (real or the guided demo) is open.
    bool isAuthenticated = false;
    AuthRole role = AuthRole::none;
    std::optional<QString> email;
    // Normalised id of the studio (branch) the session works in.
    std::optional<QString> studioId;
    std::optional<QString> artistId;
    std::optional<QString> artistName;
    // Readable text of the last failure, or the marker "email_not_verified".
    std::optional<QString> error;
    // "studio", "artist" or "independent_artist" as the back end reports it.
    QString accountType = QStringLiteral("studio");
    bool affiliationGuest = false;
    bool needsLegalAcceptance = false;
    bool hasOwnStudio = false;
    IdentityStatus identityStatus = IdentityStatus::unknown;
    std::optional<QString> personId;
    QList<RoleView> roles;
    std::optional<QString> ownStudioId;
    bool isSuperAdmin = false;

    // The signed-out state: every field at its default.
    static const AuthState& signedOut();

    bool isArtist() const { return role == AuthRole::artist; }
    bool isSoloArtistAccount() const;
    bool isStudioOwner() const;
    // An admin who runs a space of their own (a studio, or a solo artist account).
    bool guidaIlSuoSpazio() const;
    bool usesAffiliationGuestFeatures() const;

    // isAuthenticated, role, email, studioId, artistId, artistName and isSuperAdmin never change
    // through a copy: they change only with a new state.
    AuthState copyWith(const AuthStateChanges& changes) const;

    bool operator==(const AuthState& other) const = default;
};

} // namespace vl
