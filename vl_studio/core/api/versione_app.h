#pragma once
// Which build is calling: the version and build number sent with every request, and the
// reading of a refusal for being too old.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

namespace vl {

class VersioneApp {
public:
    // Reads the package information once per run ("4.0.567+934": version, "+", build); later
    // calls find it read. Never fails.
    static QCoro::Task<> pronta();
    // Takes the version and build from a package version text (an empty part stays unknown).
    static void leggiDa(const QString& packageVersion);

    static std::optional<QString> versione();
    static std::optional<QString> build();

    // "X-App-Name" always, "X-App-Version" and "X-App-Build" when known; a new list each time.
    static QList<QPair<QByteArray, QByteArray>> intestazioni();
    // "1.8.2 (57)", "1.8.2" without a build, nothing without a version.
    static std::optional<QString> etichetta();
};

// The minimum version when a failure is a too-old refusal (426, code absent or "app_too_old"):
// the body's "min_version", else the first "X-App-Min-Version" value, else the empty text.
std::optional<QString> versioneMinimaDalRifiuto(int status, const nlohmann::ordered_json& body,
                                                const QStringList& minVersionHeaders);

} // namespace vl
