#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"

namespace vl {

namespace {

// Written by the session at sign-in, cleared at sign-out; never scoped themselves.
const QString kStudioId = QStringLiteral("vel_studio_id");
const QString kUserType = QStringLiteral("vel_user_type");
const QString kArtistId = QStringLiteral("vel_artist_id");
const QString kAdminEmail = QStringLiteral("vel_admin_email");

velplat::Preferences& store()
{
    return DevicePreferences::instance();
}

QString trimmedString(const QString& key)
{
    return store().getString(key).value_or(QString()).trimmed();
}

// Texts, doubles and lists move only when the old value has the expected type.
template<typename T, typename Get, typename Set>
void migrateTyped(const QString& key, Get get, Set set)
{
    velplat::Preferences& prefs = store();
    const QString scoped = RareveDcopedPrefs::scopedKey(key);
    if (prefs.contains(scoped))
        return;
    const std::optional<T> legacy = (prefs.*get)(key);
    if (!legacy)
        return;
    (prefs.*set)(scoped, *legacy);
    prefs.remove(key);
}

// Booleans and integers move whenever the old key exists; an unreadable value becomes the
// type's zero, as older versions read it.
template<typename T, typename Get, typename Set>
void migratePresent(const QString& key, Get get, Set set, T zero)
{
    velplat::Preferences& prefs = store();
    const QString scoped = RareveDcopedPrefs::scopedKey(key);
    if (prefs.contains(scoped) || !prefs.contains(key))
        return;
    const T legacy = (prefs.*get)(key).value_or(zero);
    (prefs.*set)(scoped, legacy);
    prefs.remove(key);
}

void migrateLegacyString(const QString& key)
{
    migrateTyped<QString>(key, &velplat::Preferences::getString, &velplat::Preferences::setString);
}

void migrateLegacyBool(const QString& key)
{
    migratePresent<bool>(key, &velplat::Preferences::getBool, &velplat::Preferences::setBool, false);
}

void migrateLegacyInt(const QString& key)
{
    migratePresent<qint64>(key, &velplat::Preferences::getInt, &velplat::Preferences::setInt, 0);
}

void migrateLegacyDouble(const QString& key)
{
    migrateTyped<double>(key, &velplat::Preferences::getDouble, &velplat::Preferences::setDouble);
}

void migrateLegacyStringList(const QString& key)
{
    migrateTyped<QStringList>(key, &velplat::Preferences::getStringList, &velplat::Preferences::setStringList);
}

} // namespace

QString RareveDcopedPrefs::scopeId()
{
    const QString studioId = trimmedString(kStudioId);
    if (studioId.isEmpty())
        return QStringLiteral("_local");
    if (store().getString(kUserType) == QStringLiteral("artist")) {
        const QString artistId = trimmedString(kArtistId);
        return studioId + QStringLiteral("__artist__") + (artistId.isEmpty() ? QStringLiteral("unknown") : artistId);
    }
    const QString email = trimmedString(kAdminEmail).toLower();
    return studioId + QStringLiteral("__admin__") + (email.isEmpty() ? QStringLiteral("account") : email);
}

QString RareveDcopedPrefs::scopedKey(const QString& key)
{
    return scopeId() + QLatin1Char('_') + key;
}

std::optional<QString> RareveDcopedPrefs::getString(const QString& key)
{
    migrateLegacyString(key);
    return store().getString(scopedKey(key));
}

void RareveDcopedPrefs::setString(const QString& key, const QString& value)
{
    store().setString(scopedKey(key), value);
}

std::optional<bool> RareveDcopedPrefs::getBool(const QString& key)
{
    migrateLegacyBool(key);
    return store().getBool(scopedKey(key));
}

void RareveDcopedPrefs::setBool(const QString& key, bool value)
{
    store().setBool(scopedKey(key), value);
}

std::optional<qint64> RareveDcopedPrefs::getInt(const QString& key)
{
    migrateLegacyInt(key);
    return store().getInt(scopedKey(key));
}

void RareveDcopedPrefs::setInt(const QString& key, qint64 value)
{
    store().setInt(scopedKey(key), value);
}

std::optional<double> RareveDcopedPrefs::getDouble(const QString& key)
{
    migrateLegacyDouble(key);
    return store().getDouble(scopedKey(key));
}

void RareveDcopedPrefs::setDouble(const QString& key, double value)
{
    store().setDouble(scopedKey(key), value);
}

std::optional<QStringList> RareveDcopedPrefs::getStringList(const QString& key)
{
    migrateLegacyStringList(key);
    return store().getStringList(scopedKey(key));
}

void RareveDcopedPrefs::setStringList(const QString& key, const QStringList& value)
{
    store().setStringList(scopedKey(key), value);
}

} // namespace vl
