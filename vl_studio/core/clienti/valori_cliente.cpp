#include "vl_studio/core/clienti/valori_cliente.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<StatoCliente, const char*>, 7> kStati{{
    {StatoCliente::nuovo, "nuovo"},
    {StatoCliente::prenotatoAccontoPagato, "prenotato_acconto_pagato"},
    {StatoCliente::prenotatoAccontoContanti, "prenotato_acconto_contanti"},
    {StatoCliente::prenotatoSenzaAcconto, "prenotato_senza_acconto"},
    {StatoCliente::fantasma, "fantasma"},
    {StatoCliente::appuntamentoPassato, "appuntamento_passato"},
    {StatoCliente::annullato, "annullato"},
}};

const QStringList kPrefissi = {
    "1",  "7",  "20", "27", "30", "31", "32", "33", "34", "36", "39", "40", "41", "43", "44", "45",
    "46", "47", "48", "49", "51", "52", "53", "54", "55", "56", "57", "58", "60", "61", "62", "63",
    "64", "65", "66", "81", "82", "84", "86", "90", "91", "92", "93", "94", "95", "98",
};

const Json* voce(const Json& map, const char* key)
{
    if (!map.is_object())
        return nullptr;
    const auto found = map.find(key);
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

QString comeTesto(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

std::optional<QDateTime> data(const Json* value)
{
    if (!value)
        return std::nullopt;
    const QString text = comeTesto(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

bool cifreTra(const QString& text, int minimo, int massimo)
{
    if (text.size() < minimo || text.size() > massimo)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString primoNonVuoto(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty())
            return text.trimmed();
    }
    return {};
}

} // namespace

QString testoStatoCliente(StatoCliente stato)
{
    for (const auto& [value, wire] : kStati) {
        if (value == stato)
            return QString::fromLatin1(wire);
    }
    return {};
}

std::optional<StatoCliente> statoClienteDa(const std::optional<QString>& testo)
{
    if (!testo)
        return std::nullopt;
    const QString wire = testo->trimmed().toLower();
    for (const auto& [value, text] : kStati) {
        if (wire == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

std::optional<TitolareStato> TitolareStato::dalJson(const Json& value)
{
    const Json* label = voce(value, "label");
    if (!label || comeTesto(*label).trimmed().isEmpty())
        return std::nullopt;
    TitolareStato owner;
    if (const Json* kind = voce(value, "kind"))
        owner.kind = comeTesto(*kind);
    owner.titolare = comeTesto(*label).trimmed();
    if (const Json* ref = voce(value, "ref"); ref && !comeTesto(*ref).isEmpty())
        owner.ref = comeTesto(*ref);
    return owner;
}

VistaStatoCliente VistaStatoCliente::dalCrm(const Json& crm)
{
    const Json* state = voce(crm, "client_state");
    const std::optional<StatoCliente> stato = statoClienteDa(state ? std::optional(comeTesto(*state)) : std::nullopt);
    if (!stato)
        return {};
    VistaStatoCliente view;
    view.stato = stato;
    view.dal = data(crm.contains("state_since") ? voce(crm, "state_since") : voce(crm, "client_state_since"));
    if (const auto owner = crm.find("state_owner"); owner != crm.end())
        view.titolare = TitolareStato::dalJson(*owner);
    return view;
}

QString VistaStatoCliente::toString() const
{
    const QString state = stato ? testoStatoCliente(*stato) : QStringLiteral("null");
    const QString owner = titolare ? titolare->titolare : QStringLiteral("null");
    return QStringLiteral("VistaStatoCliente(") + state + QStringLiteral(", titolare: ") + owner + QLatin1Char(')');
}

std::optional<QDateTime> arrivatoDalSito(const Json& cliente)
{
    return data(voce(cliente, "arrivato_dal_sito"));
}

QString telefonoLeggibile(const QString& cifre)
{
    QString prefisso;
    if (kPrefissi.contains(cifre.left(1)))
        prefisso = cifre.left(1);
    else if (kPrefissi.contains(cifre.left(2)))
        prefisso = cifre.left(2);
    else
        prefisso = cifre.left(3);
    QString resto = cifre.mid(prefisso.size());
    QStringList gruppi;
    while (resto.size() >= 5) {
        gruppi << resto.left(3);
        resto = resto.mid(3);
    }
    if (!resto.isEmpty())
        gruppi << resto;
    return QLatin1Char('+') + prefisso + QLatin1Char(' ') + gruppi.join(QLatin1Char(' '));
}

QString contattoCliente(const QString& clientId, const std::optional<QString>& igUsername)
{
    const QString id = clientId.trimmed();
    QString username = igUsername.value_or(QString()).trimmed();
    if (username.startsWith(QLatin1Char('@')))
        username.remove(0, 1);
    if (id.startsWith(QLatin1String("ig_")) && id.size() > 3)
        return username.isEmpty() ? QStringLiteral("Instagram ") + id.mid(3) : QLatin1Char('@') + username;
    const QString cifre = id.startsWith(QLatin1Char('+')) ? id.mid(1) : id;
    return cifreTra(cifre, 7, 15) ? telefonoLeggibile(cifre) : QString();
}

QString nomeCliente(const QString& contatto, const std::optional<QString>& igUsername, const QStringList& nomi,
                    const QStringList& ultimiRimedi, const QString& clientId)
{
    if (const QString nome = primoNonVuoto(nomi); !nome.isEmpty())
        return nome;
    if (!eAppuntamentoImportato(clientId)) {
        const QString compatto = QString(contatto).remove(QLatin1Char(' '));
        if (compatto.startsWith(QLatin1Char('+')) && cifreTra(compatto.mid(1), 7, 15))
            return telefonoLeggibile(compatto.mid(1));
        if (!contatto.trimmed().isEmpty())
            return contatto.trimmed();
        if (const QString contact = contattoCliente(clientId, igUsername); !contact.isEmpty())
            return contact;
    }
    return primoNonVuoto(ultimiRimedi);
}

bool eAppuntamentoImportato(const QString& clientId)
{
    return clientId.trimmed().startsWith(QLatin1String("tessaros-"));
}

} // namespace vl
