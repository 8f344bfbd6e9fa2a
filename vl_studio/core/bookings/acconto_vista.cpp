#include "vl_studio/core/bookings/acconto_vista.h"

#include "vl_studio/core/bookings/letture_json.h"

#include <QHashFunctions>

#include <array>
#include <utility>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<StatoAcconto, const char*>, 5> kStati{{
    {StatoAcconto::promessoContanti, "promesso_contanti"},
    {StatoAcconto::incassato, "incassato"},
    {StatoAcconto::rimborsato, "rimborsato"},
    {StatoAcconto::scaduto, "scaduto"},
    {StatoAcconto::annullato, "annullato"},
}};

struct Metodo {
    MetodoAcconto valore;
    const char* testo;
    const char* altro;
    const char* chiave;
};
constexpr std::array<Metodo, 5> kMetodi{{
    {MetodoAcconto::card, "card", nullptr, "deposito.metodo_card"},
    {MetodoAcconto::bank, "bank", nullptr, "deposito.metodo_bank"},
    {MetodoAcconto::paypal, "paypal", nullptr, "deposito.metodo_paypal"},
    {MetodoAcconto::cash, "cash", "contanti", "deposito.metodo_cash"},
    {MetodoAcconto::other, "other", nullptr, "deposito.metodo_other"},
}};

std::optional<QDate> giorno(const Json* value)
{
    const std::optional<QString> text = letture::testo(value);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> parsed = letture::dataOra(*text);
    if (!parsed)
        return std::nullopt;
    return parsed->date();
}

QString oNull(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("null"));
}

} // namespace

StatoAcconto statoAccontoDa(const std::optional<QString>& testo)
{
    const QString wire = testo.value_or(QString()).trimmed().toLower();
    for (const auto& [value, text] : kStati) {
        if (wire == QLatin1String(text))
            return value;
    }
    return StatoAcconto::sconosciuto;
}

std::optional<MetodoAcconto> metodoAccontoDa(const std::optional<QString>& testo)
{
    if (!testo)
        return std::nullopt;
    const QString wire = testo->trimmed().toLower();
    for (const Metodo& metodo : kMetodi) {
        if (wire == QLatin1String(metodo.testo) || (metodo.altro && wire == QLatin1String(metodo.altro)))
            return metodo.valore;
    }
    return std::nullopt;
}

QString testoStatoAcconto(StatoAcconto stato)
{
    for (const auto& [value, text] : kStati) {
        if (value == stato)
            return QString::fromLatin1(text);
    }
    return QStringLiteral("sconosciuto");
}

QString testoMetodoAcconto(MetodoAcconto metodo)
{
    return QString::fromLatin1(kMetodi[static_cast<size_t>(metodo)].testo);
}

QString chiaveEtichettaMetodo(MetodoAcconto metodo)
{
    return QString::fromLatin1(kMetodi[static_cast<size_t>(metodo)].chiave);
}

const AccontoVista& AccontoVista::sconosciuto()
{
    static const AccontoVista unknown;
    return unknown;
}

AccontoVista AccontoVista::dalJson(const Json& json)
{
    const Json* esiste = letture::voce(json, "esiste");
    if (!json.is_object() || (esiste && esiste->is_boolean() && !esiste->get<bool>()))
        return sconosciuto();
    AccontoVista acconto;
    acconto.depositId = letture::testo(letture::voce(json, "deposit_id"));
    acconto.appointmentId = letture::testo(letture::voce(json, "appointment_id"));
    acconto.stato = statoAccontoDa(letture::testo(letture::voce(json, "stato")));
    acconto.importoCents = letture::intero(letture::voce(json, "importo_cents"));
    acconto.valuta = letture::testo(letture::voce(json, "valuta")).value_or(QStringLiteral("EUR"));
    acconto.metodo = metodoAccontoDa(letture::testo(letture::voce(json, "metodo")));
    acconto.ritiro = giorno(letture::voce(json, "data_ritiro"));
    acconto.documentoId = letture::testo(letture::voce(json, "documento_id"));
    acconto.rigaRitiroId = letture::testo(letture::voce(json, "riga_ritiro_id"));
    if (const Json* da = letture::voce(json, "incassato_da"); da && da->is_object())
        acconto.incassatoDa = letture::testo(letture::voce(*da, "kind"));
    return acconto;
}

AccontoVista AccontoVista::dallaRiga(const Json& riga)
{
    const Json* deposit = letture::voce(riga, "deposit");
    return deposit && deposit->is_object() ? dalJson(*deposit) : sconosciuto();
}

bool AccontoVista::incassatoSenzaDocumento() const
{
    return stato == StatoAcconto::incassato && (!documentoId || documentoId->isEmpty());
}

QString AccontoVista::toString() const
{
    return QStringLiteral("AccontoVista(") + testoStatoAcconto(stato) + QStringLiteral(", ")
        + (importoCents ? QString::number(*importoCents) : QStringLiteral("null")) + QLatin1Char(' ') + valuta
        + QStringLiteral(", metodo: ") + (metodo ? testoMetodoAcconto(*metodo) : QStringLiteral("null"))
        + QStringLiteral(", ritiro: ") + (ritiro ? ritiro->toString(Qt::ISODate) : QStringLiteral("null"))
        + QStringLiteral(", doc: ") + oNull(documentoId) + QLatin1Char(')');
}

size_t qHash(const AccontoVista& a, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, a.depositId.value_or(QString()));
    seed = combine(seed, a.appointmentId.value_or(QString()));
    seed = combine(seed, static_cast<int>(a.stato));
    seed = combine(seed, a.importoCents.value_or(-1));
    seed = combine(seed, a.valuta);
    seed = combine(seed, a.metodo ? static_cast<int>(*a.metodo) : -1);
    seed = combine(seed, a.ritiro ? a.ritiro->toJulianDay() : -1);
    seed = combine(seed, a.documentoId.value_or(QString()));
    seed = combine(seed, a.rigaRitiroId.value_or(QString()));
    seed = combine(seed, a.incassatoDa.value_or(QString()));
    return seed;
}

} // namespace vl
