#include "vl_studio/core/clienti/nomi_da_appuntamenti.h"

#include <QHash>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString campo(const Json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>()).trimmed();
    return QString::fromStdString(found->dump()).trimmed();
}

QString primoDi(const Json& row, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString value = campo(row, key);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString idDi(const Json& row)
{
    return primoDi(row, {"appointment_id", "event_id", "id"});
}

QString quando(const Json& row)
{
    const QString cliente = campo(row, "wa_user_id");
    const QString data = primoDi(row, {"local_date", "date"});
    if (cliente.isEmpty() || data.isEmpty())
        return {};
    QString ora = primoDi(row, {"local_time", "time"});
    if (ora.size() > 4)
        ora = ora.left(5);
    return cliente + QLatin1Char('|') + data + QLatin1Char('|') + ora;
}

} // namespace

Json conNomiDaAppuntamenti(const Json& righe, const Json& appuntamenti, const QString& hostStudioId)
{
    QHash<QString, QString> perId;
    QHash<QString, QString> perQuando;
    if (appuntamenti.is_array()) {
        for (const Json& appuntamento : appuntamenti) {
            if (!appuntamento.is_object() || campo(appuntamento, "host_studio_id") != hostStudioId.trimmed())
                continue;
            const QString nome = primoDi(appuntamento, {"client_name", "client_profile_name"});
            if (nome.isEmpty())
                continue;
            // The first appointment of an id or time wins.
            if (const QString id = idDi(appuntamento); !id.isEmpty() && !perId.contains(id))
                perId.insert(id, nome);
            if (const QString chiave = quando(appuntamento); !chiave.isEmpty() && !perQuando.contains(chiave))
                perQuando.insert(chiave, nome);
        }
    }
    if ((perId.isEmpty() && perQuando.isEmpty()) || !righe.is_array())
        return righe;

    Json risultato = Json::array();
    for (const Json& riga : righe) {
        if (!riga.is_object() || !campo(riga, "client_name").isEmpty() || !campo(riga, "client_profile_name").isEmpty()) {
            risultato.push_back(riga);
            continue;
        }
        QString nome = perId.value(idDi(riga));
        if (nome.isEmpty())
            nome = perQuando.value(quando(riga));
        if (nome.isEmpty()) {
            risultato.push_back(riga);
            continue;
        }
        Json copia = riga;
        copia["client_name"] = nome.toStdString();
        risultato.push_back(std::move(copia));
    }
    return risultato;
}

} // namespace vl
