#include "vl_studio/features/overview/widgets/panoramica_misure.h"

#include "vl_studio/features/overview/providers/overview_calculators.h"
#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_barre.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_legenda.h"
#include "vl_studio/features/overview/widgets/overview_metric_label.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include <QVBoxLayout>

#include <numeric>

namespace vl::overview {

namespace {

constexpr int kSopraLegenda = 8;
constexpr int kSopraDettagli = 12;

// Plain dates ("2025-03-07") and full ISO date-times both count.
std::optional<QDateTime> leggiData(const nlohmann::ordered_json& valore)
{
    const QString testo = overviewText(valore).trimmed();
    if (testo.isEmpty())
        return std::nullopt;
    QDateTime quando = QDateTime::fromString(testo, Qt::ISODateWithMs);
    if (!quando.isValid()) {
        const QDate giorno = QDate::fromString(testo, Qt::ISODate);
        if (giorno.isValid())
            quando = giorno.startOfDay();
    }
    if (!quando.isValid())
        return std::nullopt;
    return quando;
}

QWidget* creaContenutoMisure(const S& s, const nlohmann::ordered_json& righe, const QStringList& metriche,
                   const nlohmann::ordered_json& statistiche, double altezza, const QString& vuoto, bool barre, bool impilate)
{
    auto [date, serie] = panoramicaMisureDalleRighe(s, righe, metriche, statistiche);
    if (date.empty() || serie.empty())
        return new PanoramicaVuoto(vuoto);

    const bool token = metriche.contains(QStringLiteral("tokens_in")) || metriche.contains(QStringLiteral("tokens_out"));
    const PanoramicaFormato formato = [s, token](double v) { return token ? panoramicaCorto(s, v) : panoramicaIntero(s, v); };
    const PanoramicaFormatoData data = [s](const QDateTime& quando) { return panoramicaData(s, quando); };

    auto* colonna = new QWidget;
    auto* layout = new QVBoxLayout(colonna);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (barre) {
        layout->addWidget(new PanoramicaBarre(
            {.date = date, .serie = serie, .impilate = impilate, .formato = formato, .data = data, .altezza = altezza}));
    } else {
        PanoramicaCurvaDati dati;
        dati.date = date;
        dati.valori = serie.front().valori;
        dati.formato = formato;
        dati.data = data;
        dati.altezza = altezza;
        dati.nome = serie.front().nome;
        dati.altre.assign(serie.begin() + 1, serie.end());
        layout->addWidget(new PanoramicaCurva(std::move(dati)));
    }
    if (serie.size() >= 2) {
        QStringList nomi;
        for (const PanoramicaSerieNominata& una : serie)
            nomi.append(una.nome);
        layout->addSpacing(kSopraLegenda);
        layout->addWidget(new PanoramicaLegenda(nomi, barre));
    }
    layout->addSpacing(kSopraDettagli);
    std::vector<PanoramicaDettaglio> voci;
    for (const PanoramicaSerieNominata& una : serie)
        voci.push_back({una.nome, formato(std::accumulate(una.valori.begin(), una.valori.end(), 0.0))});
    layout->addWidget(new PanoramicaDettagli(std::move(voci)));
    return colonna;
}

} // namespace

std::pair<std::vector<QDateTime>, std::vector<PanoramicaSerieNominata>>
panoramicaMisureDalleRighe(const S& s, const nlohmann::ordered_json& righe, const QStringList& metriche,
                           const nlohmann::ordered_json& statistiche)
{
    QList<nlohmann::ordered_json> tenute;
    QList<QDate> giorni;
    std::vector<QDateTime> date;
    for (const nlohmann::ordered_json& riga : overviewRows(righe)) {
        const std::optional<QDateTime> quando = riga.contains("date") ? leggiData(riga.at("date")) : std::nullopt;
        if (!quando)
            continue;
        tenute.append(riga);
        giorni.append(quando->date());
        date.push_back(*quando);
    }

    std::vector<PanoramicaSerieNominata> serie;
    std::vector<QDateTime> dateRaggruppate = date;
    for (const QString& metrica : metriche) {
        QList<double> valori;
        for (const nlohmann::ordered_json& riga : tenute)
            valori.append(overviewMetricRowValue(metrica, riga, statistiche));
        const DatiGrafico gruppi = raggruppaPerGrafico(giorni, valori);
        // Every metric groups the same way: the dates of any one serve all.
        if (gruppi.giorni.size() != qsizetype(date.size())) {
            dateRaggruppate.clear();
            for (const QDate& giorno : gruppi.giorni)
                dateRaggruppate.push_back(giorno.startOfDay());
        }
        serie.push_back({overviewMetricLabel(metrica, s), std::vector<double>(gruppi.valori.begin(), gruppi.valori.end())});
    }
    return {dateRaggruppate, serie};
}

PanoramicaMisure::PanoramicaMisure(const std::optional<QString>& titolo, const nlohmann::ordered_json& righe,
                                   const QStringList& metriche, const nlohmann::ordered_json& statistiche, double altezza,
                                   const QString& vuoto, QWidget* azione, bool barre, bool impilate, QWidget* parent)
    : PanoramicaGruppo(titolo, azione, creaContenutoMisure(S::current(), righe, metriche, statistiche, altezza, vuoto, barre, impilate),
                       parent)
{
}

} // namespace vl::overview

#include "moc_panoramica_misure.cpp"
