#pragma once
// Preferences kept apart per signed-in account: each key is stored under the scope of the
// account signed in at the moment of the call; values of older versions stored without a
// scope move into the first scope that reads them.

#include <QString>
#include <QStringList>

#include <optional>

namespace vl {

class RareveDcopedPrefs {
public:
    // "_local" without a studio; else the studio id with "__artist__" and the artist id, or
    // with "__admin__" and the lower-cased e-mail. Computed afresh on every call.
    static QString scopeId();
    static QString scopedKey(const QString& key);

    static std::optional<QString> getString(const QString& key);
    static void setString(const QString& key, const QString& value);
    static std::optional<bool> getBool(const QString& key);
    static void setBool(const QString& key, bool value);
    static std::optional<qint64> getInt(const QString& key);
    static void setInt(const QString& key, qint64 value);
    static std::optional<double> getDouble(const QString& key);
    static void setDouble(const QString& key, double value);
    static std::optional<QStringList> getStringList(const QString& key);
    static void setStringList(const QString& key, const QStringList& value);
};

} // namespace vl
