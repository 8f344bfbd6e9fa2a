#include "vl_studio/core/auth/sessione_salvata.h"

#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

namespace vl {

namespace {

const QString kStudioId = QStringLiteral("vel_studio_id");
const QString kUserType = QStringLiteral("vel_user_type");
const QString kArtistId = QStringLiteral("vel_artist_id");
const QString kAdminEmail = QStringLiteral("vel_admin_email");

} // namespace

QCoro::Task<SessioneSalvata> SessioneSalvata::carica()
{
    SessioneSalvata saved;
    saved.token = co_await SecureTokenStorage::instance().read(SecureTokenStorage::kSessionToken);
    const velplat::Preferences& prefs = DevicePreferences::instance();
    saved.studioId = prefs.getString(kStudioId);
    saved.userType = prefs.getString(kUserType).value_or(QStringLiteral("admin"));
    saved.artistId = prefs.getString(kArtistId);
    saved.adminEmail = prefs.getString(kAdminEmail);
    co_return saved;
}

QCoro::Task<> SessioneSalvata::salva(QString token, QString studioId, QString userType,
                                     std::optional<QString> adminEmail, std::optional<QString> artistId)
{
    co_await SecureTokenStorage::instance().write(SecureTokenStorage::kSessionToken, token);
    velplat::Preferences& prefs = DevicePreferences::instance();
    prefs.setString(kStudioId, studioId);
    prefs.setString(kUserType, userType);
    if (userType == QStringLiteral("artist")) {
        prefs.setString(kArtistId, artistId.value_or(QString()));
        prefs.remove(kAdminEmail);
    } else {
        prefs.setString(kAdminEmail, adminEmail.value_or(QString()).trimmed().toLower());
        prefs.remove(kArtistId);
    }
}

QCoro::Task<> SessioneSalvata::togli()
{
    co_await SecureTokenStorage::instance().remove(SecureTokenStorage::kSessionToken);
    velplat::Preferences& prefs = DevicePreferences::instance();
    for (const QString& key : {kStudioId, kUserType, kArtistId, kAdminEmail})
        prefs.remove(key);
}

} // namespace vl
