#include "vl_studio/core/api/scelta_studio_richiesta.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString testo(const Json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

std::string descrivi(const QString& error, qsizetype count)
{
    return QStringLiteral("SceltaStudioRichiesta(%1, %2 studi)").arg(error).arg(count).toStdString();
}

} // namespace

SceltaStudioRichiesta::SceltaStudioRichiesta(QString error, QString email, QList<StudioProposto> studi)
    : std::runtime_error(descrivi(error, studi.size()))
    , m_error(std::move(error))
    , m_email(std::move(email))
    , m_studi(std::move(studi))
{
}

std::optional<SceltaStudioRichiesta> SceltaStudioRichiesta::daRisposta(const Json& body)
{
    if (!body.is_object())
        return std::nullopt;
    const QString error = testo(body, "error");
    if (error != QStringLiteral("account_exists") && error != QStringLiteral("multiple_rareved"))
        return std::nullopt;
    QList<StudioProposto> studi;
    const auto list = body.find("studi");
    if (list != body.end() && list->is_array()) {
        for (const Json& element : *list) {
            if (!element.is_object())
                continue;
            const QString id = testo(element, "studio_id").trimmed();
            if (id.isEmpty())
                continue;
            const QString name = testo(element, "name").trimmed();
            studi.append({id, name.isEmpty() ? id : name});
        }
    }
    return SceltaStudioRichiesta(error, testo(body, "email"), std::move(studi));
}

QString SceltaStudioRichiesta::toString() const
{
    return QString::fromStdString(what());
}

} // namespace vl
