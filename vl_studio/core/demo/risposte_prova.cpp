#include "vl_studio/core/demo/risposte_prova.h"

#include "vl_studio/core/demo/testo_json.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& testo)
{
    return testo.toStdString();
}

// The calendar date the answers were recorded on: as written for a text without zone, the UTC
// date for one with "Z" or an offset.
std::optional<QDate> dataRegistrata(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QDate soloData = QDate::fromString(t, Qt::ISODate);
    if (soloData.isValid() && t.size() == 10)
        return soloData;
    const std::optional<QDateTime> istante = istanteIso(t);
    if (!istante)
        return std::nullopt;
    if (istante->timeSpec() == Qt::LocalTime)
        return istante->date();
    return istante->toUTC().date();
}

Json sposta(const Json& valore, int giorni)
{
    if (valore.is_object()) {
        Json copia = Json::object();
        for (auto it = valore.begin(); it != valore.end(); ++it)
            copia[it.key()] = sposta(it.value(), giorni);
        return copia;
    }
    if (valore.is_array()) {
        Json copia = Json::array();
        for (const Json& elemento : valore)
            copia.push_back(sposta(elemento, giorni));
        return copia;
    }
    if (!valore.is_string())
        return valore;
    static const QRegularExpression forma(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(.*)\\z"));
    const QString testo = QString::fromStdString(valore.get<std::string>());
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return valore;
    const QString resto = m.captured(4);
    if (!resto.isEmpty() && !resto.startsWith(QLatin1Char('T')) && !resto.startsWith(QLatin1Char(' ')))
        return valore;
    const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!data.isValid())
        return valore;
    const QDate spostata = data.addDays(giorni);
    return utf8(QStringLiteral("%1-%2-%3")
                    .arg(spostata.year(), 4, 10, QLatin1Char('0'))
                    .arg(spostata.month(), 2, 10, QLatin1Char('0'))
                    .arg(spostata.day(), 2, 10, QLatin1Char('0'))
                + resto);
}

QString giornoDi(const Json& elemento)
{
    const std::optional<QString> testo = testoCampo(elemento, "entry_date");
    return testo ? *testo : testoCampo(elemento, "date").value_or(QString());
}

} // namespace

RisposteProva RisposteProva::daJson(const QString& testo, std::optional<QDate> oggi)
{
    const Json documento = Json::parse(testo.toStdString());
    RisposteProva store;
    if (!documento.is_object())
        return store;
    const std::optional<QDate> registrata = dataRegistrata(testoCampo(documento, "registrato_il").value_or(QString()));
    const auto risposte = documento.find("risposte");
    if (risposte == documento.end() || !risposte->is_object())
        return store;
    int giorni = 0;
    if (registrata) {
        const QDate oggiUtc = oggi.value_or(QDateTime::currentDateTimeUtc().date());
        giorni = static_cast<int>(registrata->daysTo(oggiUtc));
    }
    store.m_risposte = giorni != 0 ? sposta(*risposte, giorni) : *risposte;
    return store;
}

QString RisposteProva::chiave(const QString& metodo, const QString& rotta, const QueryProva& query)
{
    QString k = metodo.toUpper() + QLatin1Char(' ') + rotta;
    if (query.isEmpty())
        return k;
    QStringList parti;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        parti.append(it.key() + QLatin1Char('=') + it.value());
    return k + QLatin1Char('?') + parti.join(QLatin1Char('&'));
}

QString RisposteProva::rottaSegnaposto(const QString& rotta)
{
    static const QRegularExpression parola(QStringLiteral("^[a-z][a-z_-]*\\z"));
    QStringList segmenti = rotta.split(QLatin1Char('/'));
    for (QString& segmento : segmenti) {
        if (!segmento.isEmpty() && !parola.match(segmento).hasMatch())
            segmento = QStringLiteral(":");
    }
    return segmenti.join(QLatin1Char('/'));
}

const Json* RisposteProva::trova(const QString& k) const
{
    const auto it = m_risposte.find(utf8(k));
    return it == m_risposte.end() ? nullptr : &*it;
}

std::optional<Json> RisposteProva::per(const QString& metodo, const QString& rotta, const QueryProva& query) const
{
    const QString m = metodo.toUpper();
    const Json* esatta = trova(chiave(m, rotta, query));
    const Json* trovata = esatta;
    if (!trovata)
        trovata = trova(m + QLatin1Char(' ') + rotta);
    if (!trovata)
        trovata = trova(m + QLatin1Char(' ') + rottaSegnaposto(rotta));
    if (!trovata)
        return std::nullopt;
    Json copia = *trovata;
    const QString da = query.value(QStringLiteral("from_date"), query.value(QStringLiteral("da")));
    const QString a = query.value(QStringLiteral("to_date"), query.value(QStringLiteral("a")));
    if (!esatta && (!da.isEmpty() || !a.isEmpty()))
        filtraPerGiorni(copia, da, a);
    return copia;
}

bool RisposteProva::haLaSuaQuery(const QString& metodo, const QString& rotta, const QueryProva& query) const
{
    return query.isEmpty() || trova(chiave(metodo, rotta, query)) != nullptr;
}

RisposteProva::Json& RisposteProva::metti(const QString& k, Json risposta)
{
    Json& posto = m_risposte[utf8(k)];
    posto = std::move(risposta);
    return posto;
}

std::vector<std::pair<QString, RisposteProva::Json*>> RisposteProva::daCambiareConChiave(const QString& prefisso)
{
    std::vector<std::pair<QString, Json*>> trovate;
    const std::string p = utf8(prefisso);
    for (auto it = m_risposte.begin(); it != m_risposte.end(); ++it) {
        if (it.key().starts_with(p) && it.value().is_object())
            trovate.emplace_back(QString::fromStdString(it.key()), &it.value());
    }
    return trovate;
}

std::vector<RisposteProva::Json*> RisposteProva::daCambiare(const QString& prefisso)
{
    std::vector<Json*> trovate;
    for (const auto& coppia : daCambiareConChiave(prefisso))
        trovate.push_back(coppia.second);
    return trovate;
}

QString risposteProvaAsset(const QString& locale)
{
    QString lingua = locale.toLower();
    const qsizetype taglio = lingua.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (taglio >= 0)
        lingua = lingua.left(taglio);
    static const QStringList lingue = {QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("es"),
                                       QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt")};
    if (!lingue.contains(lingua))
        lingua = QStringLiteral("it");
    return QStringLiteral("assets/prova/risposte.") + lingua + QStringLiteral(".json");
}

nlohmann::ordered_json spostaDate(const nlohmann::ordered_json& valore, int giorni)
{
    return sposta(valore, giorni);
}

void filtraPerGiorni(nlohmann::ordered_json& risposta, const QString& da, const QString& a)
{
    if (!risposta.is_object())
        return;
    for (auto it = risposta.begin(); it != risposta.end(); ++it) {
        Json& valore = it.value();
        if (!valore.is_array())
            continue;
        Json tenuti = Json::array();
        for (Json& elemento : valore) {
            bool fuori = false;
            if (elemento.is_object()) {
                const QString testo = giornoDi(elemento);
                if (testo.size() >= 10) {
                    const QString giorno = testo.left(10);
                    fuori = (!da.isEmpty() && giorno < da) || (!a.isEmpty() && giorno > a);
                }
            }
            if (!fuori)
                tenuti.push_back(std::move(elemento));
        }
        valore = std::move(tenuti);
    }
}

} // namespace vl
