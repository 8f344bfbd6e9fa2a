#include "vel_impronta/sign_in/chiave_impronta.h"

#include <algorithm>

namespace velimp {

namespace {

using Json = nlohmann::ordered_json;

std::string u8(const QString& text)
{
    return text.toStdString();
}

// A string value, or the text form of any other value; empty when missing or null.
QString testo(const Json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

qint64 intero(const Json& map, const char* key)
{
    const QString text = testo(map, key);
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

bool ChiaveImpronta::stessoAccount(const QString& altroStudio, const QString& altraEmail) const
{
    return studioId.toLower() == altroStudio.toLower() && email.toLower() == altraEmail.toLower();
}

Json ChiaveImpronta::toJson() const
{
    return Json{{"key_id", u8(keyId)}, {"seme", u8(seme)},   {"email", u8(email)},  {"studio_id", u8(studioId)},
                {"nome", u8(nome)},    {"tipo", u8(tipo)},   {"usato_at", usatoAt}};
}

std::optional<ChiaveImpronta> ChiaveImpronta::daMappa(const Json& map)
{
    if (!map.is_object())
        return std::nullopt;
    ChiaveImpronta chiave;
    chiave.keyId = testo(map, "key_id");
    chiave.seme = testo(map, "seme");
    if (chiave.keyId.isEmpty() || chiave.seme.isEmpty())
        return std::nullopt;
    chiave.email = testo(map, "email");
    chiave.studioId = testo(map, "studio_id");
    chiave.nome = testo(map, "nome");
    const QString tipo = testo(map, "tipo");
    chiave.tipo = tipo.isEmpty() ? QStringLiteral("studio") : tipo;
    chiave.usatoAt = intero(map, "usato_at");
    return chiave;
}

QString chiaveAccount(const QString& studioId, const QString& email)
{
    return studioId.toLower() + QLatin1Char('|') + email.toLower();
}

void ordinaChiavi(QList<ChiaveImpronta>& chiavi)
{
    std::stable_sort(chiavi.begin(), chiavi.end(),
                     [](const ChiaveImpronta& a, const ChiaveImpronta& b) { return a.usatoAt > b.usatoAt; });
}

QString inTesto(const QList<ChiaveImpronta>& chiavi)
{
    Json account = Json::array();
    for (const ChiaveImpronta& chiave : chiavi)
        account.push_back(chiave.toJson());
    return QString::fromStdString(Json{{"v", 2}, {"account", std::move(account)}}.dump());
}

QList<ChiaveImpronta> daTesto(const std::optional<QString>& testoSalvato)
{
    QList<ChiaveImpronta> chiavi;
    if (!testoSalvato || testoSalvato->trimmed().isEmpty())
        return chiavi;
    const std::string bytes = testoSalvato->toStdString();
    const Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded())
        return chiavi;
    Json elementi;
    if (parsed.is_object() && parsed.contains("account") && parsed["account"].is_array())
        elementi = parsed["account"];
    else if (parsed.is_array())
        elementi = parsed;
    else if (parsed.is_object())
        elementi = Json::array({parsed});
    else
        return chiavi;
    for (const Json& elemento : elementi) {
        if (std::optional<ChiaveImpronta> chiave = ChiaveImpronta::daMappa(elemento))
            chiavi.append(std::move(*chiave));
    }
    return chiavi;
}

} // namespace velimp
