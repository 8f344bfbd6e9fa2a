#pragma once
// Reading the update manifest: the release it names for one platform, whether that release is
// newer than the running build, and the key under which a release is skipped or applied.
//
// The manifest is a JSON object with "version", "build_number", "release_date", "changelog"
// and "platforms", whose entry per platform ("windows", "linux") holds "version",
// "build_number", "url", "size_mb", "sha256" and "signature" (base64 of the release key's
// signature over the release's signed text, see update_integrity.h).

#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace vl {

// A manifest value of the wrong type: the whole check gives no update.
class ManifestAggiornamentoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a platform entry offers: the release and the signature that came with it.
struct OffertaAggiornamento {
    AppUpdate update;
    std::optional<QByteArray> firma;
};

// The version alone when the build number is below 1, else version, "+" and build number.
QString chiaveRilascio(const QString& version, int buildNumber);

// A different build number decides alone; with equal builds the first three dot-separated
// parts of the versions are compared as integers (not a number, or missing, counts 0).
bool isNewer(const QString& offeredVersion, const QString& runningVersion, int offeredBuild, int runningBuild);

// The release of `entry` (the platform's entry) within `manifest`. A relative "url" is put
// under `siteOrigin`. Throws ManifestAggiornamentoError for a value of the wrong type.
AppUpdate updateFromManifest(const nlohmann::ordered_json& manifest, const nlohmann::ordered_json& entry,
                             const QString& siteOrigin);

// The platform entry of a manifest body with its signature, or nothing when the body has no
// entry object for `platform`. Throws ManifestAggiornamentoError when the body is not a JSON
// object or a value has the wrong type.
std::optional<OffertaAggiornamento> leggiManifest(const QByteArray& body, const QString& platform,
                                                  const QString& siteOrigin);

} // namespace vl
