#include "vl_studio/core/updates/update_manifest.h"

#include "vl_studio/core/updates/update_integrity.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString testo(const Json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

// A present value that is not null.
const Json* presente(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// The integer part of a JSON number, clamped to int.
int intero(const Json& value)
{
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return 0;
    const double part = std::trunc(number);
    if (part >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (part <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(part);
}

std::optional<QString> testoFacoltativo(const Json& object, const char* key)
{
    const Json* value = presente(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ManifestAggiornamentoError(std::string("update manifest: \"") + key + "\" is not a text");
    return testo(*value);
}

std::optional<int> numeroFacoltativo(const Json& object, const char* key)
{
    const Json* value = presente(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw ManifestAggiornamentoError(std::string("update manifest: \"") + key + "\" is not a number");
    return intero(*value);
}

QString testoStampato(const Json& value)
{
    return value.is_string() ? testo(value) : QString::fromStdString(value.dump());
}

QStringList novita(const Json& manifest)
{
    const Json* value = presente(manifest, "changelog");
    if (!value)
        return {};
    if (value->is_array()) {
        QStringList lines;
        for (const Json& item : *value) {
            const QString line = testoStampato(item);
            if (!line.trimmed().isEmpty())
                lines.append(line);
        }
        return lines;
    }
    const QString text = testoStampato(*value).trimmed();
    return text.isEmpty() ? QStringList() : QStringList{text};
}

QString assoluto(const QString& url, const QString& siteOrigin)
{
    if (url.startsWith(QStringLiteral("http")))
        return url;
    QString origin = siteOrigin;
    if (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return url.startsWith(QLatin1Char('/')) ? origin + url : origin + QLatin1Char('/') + url;
}

int parteDiVersione(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString chiaveRilascio(const QString& version, int buildNumber)
{
    if (buildNumber < 1)
        return version;
    return version + QLatin1Char('+') + QString::number(buildNumber);
}

bool isNewer(const QString& offeredVersion, const QString& runningVersion, int offeredBuild, int runningBuild)
{
    if (offeredBuild != runningBuild)
        return offeredBuild > runningBuild;
    const QStringList offered = offeredVersion.split(QLatin1Char('.'));
    const QStringList running = runningVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const int a = parteDiVersione(offered, i);
        const int b = parteDiVersione(running, i);
        if (a != b)
            return a > b;
    }
    return false;
}

AppUpdate updateFromManifest(const Json& manifest, const Json& entry, const QString& siteOrigin)
{
    AppUpdate update;
    update.version = testoFacoltativo(manifest, "version").value_or(QStringLiteral("0.0.0"));
    update.buildNumber = numeroFacoltativo(manifest, "build_number").value_or(0);
    // The entry's version and build replace the top-level ones only as a pair.
    const Json* entryVersion = presente(entry, "version");
    const Json* entryBuild = presente(entry, "build_number");
    if (entryVersion && entryVersion->is_string() && !entryVersion->get<std::string>().empty() && entryBuild
        && entryBuild->is_number()) {
        update.version = testo(*entryVersion);
        update.buildNumber = intero(*entryBuild);
    }
    update.releaseDate = testoFacoltativo(manifest, "release_date").value_or(QString());
    const std::optional<QString> url = testoFacoltativo(entry, "url");
    if (url && !url->isEmpty())
        update.downloadUrl = assoluto(*url, siteOrigin);
    update.sizeMb = numeroFacoltativo(entry, "size_mb").value_or(0);
    update.changelog = novita(manifest);
    const Json* sha = presente(entry, "sha256");
    if (sha && sha->is_string())
        update.sha256 = parseSha256(testo(*sha));
    return update;
}

std::optional<OffertaAggiornamento> leggiManifest(const QByteArray& body, const QString& platform,
                                                  const QString& siteOrigin)
{
    const Json manifest = Json::parse(body.toStdString(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object())
        throw ManifestAggiornamentoError("update manifest is not a JSON object");
    const Json* platforms = presente(manifest, "platforms");
    if (!platforms || !platforms->is_object())
        return std::nullopt;
    const auto entry = platforms->find(platform.toStdString());
    if (entry == platforms->end() || !entry->is_object())
        return std::nullopt;
    OffertaAggiornamento offerta{updateFromManifest(manifest, *entry, siteOrigin), std::nullopt};
    const Json* firma = presente(*entry, "signature");
    if (firma && firma->is_string()) {
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(firma->get<std::string>()),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            offerta.firma = *decoded;
    }
    return offerta;
}

} // namespace vl
