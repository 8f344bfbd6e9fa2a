#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include <QHash>
#include <QRegularExpression>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

struct Memoria {
    QHash<QString, QString> appresi;
    qint64 indirizziOpachi = 0;
    qint64 ripieghiSulNumero = 0;
};

Memoria& memoria()
{
    static Memoria state;
    return state;
}

QString testoTrim(const Json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>()).trimmed();
    return QString::fromStdString(found->dump()).trimmed();
}

QString host(const std::optional<QString>& hostStudioId)
{
    return hostStudioId.value_or(QString()).trimmed();
}

} // namespace

bool IndirizzoCliente::eRiferimento(const QString& text)
{
    static const QRegularExpression kForma(QRegularExpression::anchoredPattern(QStringLiteral("cli_[a-z]{4}_[a-z]{28}")));
    return kForma.match(text).hasMatch();
}

bool IndirizzoCliente::eEvento(const QString& text)
{
    static const QRegularExpression kForma(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:evt_[0-9a-f]{16}|gcal_[A-Za-z0-9_-]{1,256})")));
    return kForma.match(text).hasMatch();
}

QString IndirizzoCliente::chiave(const QString& clientId, const QString& hostStudioId)
{
    const QString hostId = hostStudioId.trimmed();
    return hostId.isEmpty() ? clientId : hostId + QLatin1Char('|') + clientId;
}

void IndirizzoCliente::impara(const Json& row, const std::optional<QString>& hostStudioId)
{
    if (!row.is_object())
        return;
    const QString waUserId = testoTrim(row, "wa_user_id");
    const QString ref = testoTrim(row, "client_ref");
    if (waUserId.isEmpty() || ref.isEmpty() || !eRiferimento(ref))
        return;
    QString hostId = testoTrim(row, "host_studio_id");
    if (hostId.isEmpty())
        hostId = host(hostStudioId);
    memoria().appresi.insert(chiave(waUserId, hostId), ref);
}

void IndirizzoCliente::imparaDaElenco(const Json& rows, const std::optional<QString>& hostStudioId)
{
    if (!rows.is_array())
        return;
    for (const Json& row : rows)
        impara(row, hostStudioId);
}

QString IndirizzoCliente::segmento(const QString& clientId, const std::optional<QString>& hostStudioId)
{
    const QString id = clientId.trimmed();
    if (id.isEmpty())
        return {};
    Memoria& state = memoria();
    if (eRiferimento(id)) {
        ++state.indirizziOpachi;
        return id;
    }
    if (eEvento(id))
        return id;
    const QString ref = state.appresi.value(chiave(id, host(hostStudioId)));
    if (!ref.isEmpty()) {
        ++state.indirizziOpachi;
        return ref;
    }
    ++state.ripieghiSulNumero;
    return id;
}

std::optional<QString> IndirizzoCliente::riferimentoDi(const QString& clientId, const std::optional<QString>& hostStudioId)
{
    const auto found = memoria().appresi.constFind(chiave(clientId.trimmed(), host(hostStudioId)));
    if (found == memoria().appresi.constEnd())
        return std::nullopt;
    return *found;
}

Json IndirizzoCliente::stato()
{
    const Memoria& state = memoria();
    return Json{{"riferimenti_appresi", state.appresi.size()},
                {"indirizzi_opachi", state.indirizziOpachi},
                {"ripieghi_sul_numero", state.ripieghiSulNumero},
                {"convivenza_muore_il", kConvivenzaMuoreIl.toStdString()}};
}

} // namespace vl
