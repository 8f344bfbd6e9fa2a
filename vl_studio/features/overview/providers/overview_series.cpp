#include "vl_studio/features/overview/providers/overview_series.h"

#include "vl_studio/features/overview/providers/overview_calculators.h"

#include <QHash>

#include <algorithm>

namespace vl::overview {

using Json = nlohmann::ordered_json;

namespace {

constexpr PanoramicaMisura kMisure[] = {PanoramicaMisura::messaggi, PanoramicaMisura::appuntamenti,
                                        PanoramicaMisura::incassi, PanoramicaMisura::costoAi};
const QString kNonAddebitato = QStringLiteral("_non_addebitato");

// The day of a date or date-time text ("2026-03-14T09:30:00Z" and "2026-03-14" alike); none
// for a month ("2026-03") or anything else.
std::optional<QDate> giorno(const QString& text)
{
    if (text.size() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString testoMembro(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? QString() : overviewText(*it);
}

struct RigaDatata {
    QString testo;
    QDate giorno;
    Json riga;
};

struct Incasso {
    double revenue = 0;
    double costs = 0;
};

ValoriPerMisura valoriPer(const QList<QDate>& giorni, const QHash<QDate, Json>& righe,
                          const QHash<QDate, Incasso>& incassi)
{
    ValoriPerMisura valori;
    for (const PanoramicaMisura misura : kMisure)
        valori[misura].reserve(giorni.size());
    for (const QDate& data : giorni) {
        const auto riga = righe.constFind(data);
        const auto valore = [&](const char* key) {
            return riga == righe.constEnd() ? 0.0 : asDouble(riga->value(key, Json()));
        };
        valori[PanoramicaMisura::messaggi].append(valore("conversations"));
        valori[PanoramicaMisura::appuntamenti].append(valore("bookings"));
        valori[PanoramicaMisura::costoAi].append(valore("billed_cents") / 100.0);
        valori[PanoramicaMisura::incassi].append(incassi.value(data).revenue);
    }
    return valori;
}

double somma(const QList<double>& valori)
{
    double totale = 0;
    for (const double valore : valori)
        totale += valore;
    return totale;
}

} // namespace

QList<double> PanoramicaSerie::valori(PanoramicaMisura misura) const
{
    const auto it = perMisura.find(misura);
    return it == perMisura.end() ? QList<double>() : it->second;
}

double PanoramicaSerie::totale(PanoramicaMisura misura) const
{
    return somma(valori(misura));
}

double PanoramicaSerie::media(PanoramicaMisura misura) const
{
    if (giorni.isEmpty())
        return 0;
    return totale(misura) / static_cast<double>(giorni.size());
}

std::optional<std::pair<QDate, double>> PanoramicaSerie::picco(PanoramicaMisura misura) const
{
    const QList<double> lista = valori(misura);
    if (lista.isEmpty())
        return std::nullopt;
    qsizetype migliore = 0;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        if (lista[i] > lista[migliore])
            migliore = i;
    }
    if (!(lista[migliore] > 0) || migliore >= giorni.size())
        return std::nullopt;
    return std::make_pair(giorni[migliore], lista[migliore]);
}

std::optional<double> PanoramicaSerie::totalePrima(PanoramicaMisura misura) const
{
    if (!prima)
        return std::nullopt;
    const auto it = prima->find(misura);
    if (it == prima->end())
        return std::nullopt;
    return somma(it->second);
}

std::optional<double> PanoramicaSerie::variazione(PanoramicaMisura misura) const
{
    const std::optional<double> precedente = totalePrima(misura);
    if (!precedente || !(*precedente > 0))
        return std::nullopt;
    return (totale(misura) - *precedente) / *precedente;
}

PanoramicaSerie costruisciPanoramicaSerie(int n, const std::optional<Json>& revenueRows, const Json& tokenRows)
{
    n = std::max(n, 1);
    std::vector<RigaDatata> datate;
    for (const Json& riga : overviewRows(tokenRows)) {
        const QString testo = testoMembro(riga, "date");
        if (const std::optional<QDate> data = giorno(testo))
            datate.push_back({testo, *data, riga});
    }
    if (datate.empty())
        return PanoramicaSerie::vuota();
    std::stable_sort(datate.begin(), datate.end(),
                     [](const RigaDatata& a, const RigaDatata& b) { return a.testo < b.testo; });

    PanoramicaSerie serie;
    const QDate ultimo = datate.back().giorno;
    for (int i = n - 1; i >= 0; --i)
        serie.giorni.append(ultimo.addDays(-i));

    QHash<QDate, Json> righe;
    for (const RigaDatata& datata : datate)
        righe.insert(datata.giorno, datata.riga); // the later one in the order wins

    QHash<QDate, Incasso> incassi;
    if (revenueRows && revenueRows->is_array()) {
        for (const Json& elemento : *revenueRows) {
            if (!elemento.is_object())
                continue;
            const auto bucket = elemento.find("bucket");
            const QString testo = bucket != elemento.end() && !bucket->is_null() ? overviewText(*bucket)
                                                                                 : testoMembro(elemento, "month");
            const std::optional<QDate> data = giorno(testo);
            if (!data)
                continue;
            incassi.insert(*data, {asDouble(elemento.value("revenue", Json())), asDouble(elemento.value("costs", Json()))});
        }
    }

    QList<QDate> precedenti;
    for (int i = n; i >= 1; --i)
        precedenti.append(serie.giorni.first().addDays(-i));
    const bool coperto = std::all_of(precedenti.begin(), precedenti.end(),
                                     [&](const QDate& data) { return righe.contains(data); });

    std::map<QString, double> perFonte;
    for (const QDate& data : serie.giorni) {
        const auto riga = righe.constFind(data);
        if (riga == righe.constEnd())
            continue;
        serie.costoAiDollari += asDouble(riga->value("cost_usd", Json()));
        const auto fonti = riga->find("cost_by_source");
        if (fonti == riga->end() || !fonti->is_object())
            continue;
        for (auto it = fonti->begin(); it != fonti->end(); ++it) {
            QString fonte = QString::fromStdString(it.key());
            fonte.remove(kNonAddebitato);
            perFonte[fonte] += asDouble(it.value());
        }
    }
    double tutte = 0;
    for (const auto& [fonte, valore] : perFonte)
        tutte += valore;
    if (tutte > 0) {
        for (const auto& [fonte, valore] : perFonte) {
            if (valore > 0)
                serie.fontiCostoAi.append({fonte, valore / tutte});
        }
        std::stable_sort(serie.fontiCostoAi.begin(), serie.fontiCostoAi.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
    }

    serie.perMisura = valoriPer(serie.giorni, righe, incassi);
    if (coperto)
        serie.prima = valoriPer(precedenti, righe, incassi);
    // Rows of whole months say nothing of single days: revenue is then unavailable, not 0. An
    // empty list is a period without revenue.
    serie.incassiPresenti = revenueRows && revenueRows->is_array() && (revenueRows->empty() || !incassi.isEmpty());
    for (const QDate& data : serie.giorni)
        serie.costi += incassi.value(data).costs;
    return serie;
}

int giorniConPrima(int giorniGrafico)
{
    const qint64 doppio = 2 * static_cast<qint64>(giorniGrafico);
    return static_cast<int>(std::clamp<qint64>(doppio, 1, 366));
}

DatiGrafico raggruppaPerGrafico(const QList<QDate>& giorni, const QList<double>& valori,
                                const std::optional<QList<double>>& prima)
{
    if (valori.size() <= 21)
        return {giorni, valori, prima};
    const auto settimane = [](const QList<double>& lista) {
        QList<double> somme;
        for (qsizetype fine = lista.size(); fine >= 7; fine -= 7) {
            double totale = 0;
            for (qsizetype i = fine - 7; i < fine; ++i)
                totale += lista[i];
            somme.prepend(totale);
        }
        return somme;
    };
    DatiGrafico gruppi;
    gruppi.valori = settimane(valori);
    for (qsizetype k = gruppi.valori.size() - 1; k >= 0; --k) {
        const qsizetype indice = giorni.size() - 1 - 7 * k;
        gruppi.giorni.append(indice >= 0 ? giorni[indice] : QDate());
    }
    if (prima && prima->size() == valori.size())
        gruppi.prima = settimane(*prima);
    return gruppi;
}

} // namespace vl::overview
