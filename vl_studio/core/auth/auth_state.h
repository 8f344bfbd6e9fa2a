#pragma once
// The session as one immutable value. Only the record lives here; the notifier that writes it
// comes with the sign-in code.

#include <QString>

#include <optional>

namespace vl {

// `admin` is every studio account (owners and staff); `artist` the artist and school portals.
enum class AuthRole { none, admin, artist };

struct AuthState {
    bool isLoading = false;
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
    std::optional<QString> personId;
    std::optional<QString> ownStudioId;
    bool isSuperAdmin = false;

    // The signed-out state: every field at its default.
    static const AuthState& signedOut();

    bool operator==(const AuthState& other) const = default;
};

} // namespace vl
