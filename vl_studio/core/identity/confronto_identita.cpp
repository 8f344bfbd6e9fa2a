#include "vl_studio/core/identity/confronto_identita.h"

#include "vl_studio/core/identity/identity.h"

#include <QRegularExpression>

namespace vl {

QString chiaveIdentita(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s_-]+"));
    QString key = text.trimmed().toLower();
    key.replace(separators, QStringLiteral("_"));
    return key;
}

std::optional<QString> personaDellaRiga(const nlohmann::ordered_json& row)
{
    if (!row.is_object())
        return std::nullopt;
    for (const char* key : {"artist_person_id", "person_id"}) {
        const QString value = identita::testo(row, key).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

QString etichettaDellaRiga(const nlohmann::ordered_json& row)
{
    for (const char* key : {"artist_slug", "artist"}) {
        const QString label = chiaveIdentita(identita::testo(row, key));
        if (!label.isEmpty())
            return label;
    }
    return {};
}

QSet<QString> etichetteArtista(const nlohmann::ordered_json& artist)
{
    QSet<QString> labels;
    for (const char* key : {"slug", "id", "name", "display_name"}) {
        const QString label = chiaveIdentita(identita::testo(artist, key));
        if (!label.isEmpty())
            labels.insert(label);
    }
    return labels;
}

bool rigaCorrisponde(const QSet<QString>& etichette, const nlohmann::ordered_json& row,
                     const std::optional<QString>& personaCercata)
{
    const QString sought = personaCercata.value_or(QString()).trimmed();
    const std::optional<QString> person = personaDellaRiga(row);
    if (!sought.isEmpty() && person)
        return *person == sought;
    const QString label = etichettaDellaRiga(row);
    if (!etichette.isEmpty() && !label.isEmpty())
        return etichette.contains(label);
    return false;
}

} // namespace vl
