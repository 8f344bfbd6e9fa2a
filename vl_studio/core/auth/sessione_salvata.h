#pragma once
// The session kept between launches: the token in the secure store ("vel_auth_token"), the
// studio id, user type and the admin e-mail or artist id in the device preferences. The
// client holds the session in memory only; the session notifier stores and restores it here.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

struct SessioneSalvata {
    std::optional<QString> token;
    std::optional<QString> studioId;
    // "admin" when none was stored.
    QString userType = QStringLiteral("admin");
    std::optional<QString> artistId;
    std::optional<QString> adminEmail;

    // A token left in the plain preferences by an earlier version is moved to the secure store
    // on the way (or kept in memory for this launch when the store fails).
    static QCoro::Task<SessioneSalvata> carica();
    // An "artist" session stores the artist id ("" when none) and drops the e-mail; any other
    // stores the e-mail trimmed and lower-cased and drops the artist id.
    static QCoro::Task<> salva(QString token, QString studioId, QString userType, std::optional<QString> adminEmail,
                               std::optional<QString> artistId);
    // Token, "vel_studio_id", "vel_user_type", "vel_artist_id" and "vel_admin_email".
    static QCoro::Task<> togli();
};

} // namespace vl
