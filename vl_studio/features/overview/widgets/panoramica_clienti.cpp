#include "vl_studio/features/overview/widgets/panoramica_clienti.h"

#include "vl_studio/features/overview/providers/overview_calculators.h"
#include "vl_studio/features/overview/widgets/panoramica_composizione.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vl::overview {

namespace {

constexpr int kSottoComposizione = 16;

double campo(const nlohmann::ordered_json& dati, const char* chiave)
{
    if (!dati.is_object() || !dati.contains(chiave))
        return 0;
    return asDouble(dati.at(chiave));
}

} // namespace

PanoramicaClienti::PanoramicaClienti(const nlohmann::ordered_json& dati, bool mostraTotale, bool mostraFantasmi,
                                     bool mostraPrenotati, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const double totale = campo(dati, "total");
    // Also false for a total that is not a number.
    if (!(totale > 0))
        return;
    const double fantasmi = campo(dati, "ghost");
    const double prenotati = campo(dati, "booked");
    const double altri = std::clamp(totale - fantasmi - prenotati, 0.0, totale);

    const S s = S::current();
    std::vector<std::pair<QString, double>> voci;
    if (mostraPrenotati)
        voci.emplace_back(s.t(QStringLiteral("overview.booked")), prenotati);
    if (mostraFantasmi)
        voci.emplace_back(s.t(QStringLiteral("overview.ghost")), fantasmi);
    voci.emplace_back(s.t(QStringLiteral("overview.clients_other")), altri);

    std::vector<PanoramicaQuota> quote;
    std::vector<PanoramicaDettaglio> dettagli;
    for (const auto& [etichetta, numero] : voci) {
        quote.emplace_back(etichetta, numero / totale);
        const QString percento = QString::number(qint64(std::round(numero / totale * 100)));
        dettagli.push_back({etichetta, panoramicaIntero(s, numero) + QStringLiteral(" · ") + percento + QLatin1Char('%')});
    }

    auto* contenuto = new QWidget;
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(new PanoramicaComposizione(std::move(quote)));
    colonna->addSpacing(kSottoComposizione);
    colonna->addWidget(new PanoramicaDettagli(std::move(dettagli)));

    QWidget* azione = mostraTotale ? new PanoramicaTotale(panoramicaIntero(s, totale)) : nullptr;
    m_gruppo = new PanoramicaGruppo(s.t(QStringLiteral("overview.block_clients")), azione, contenuto, this);
    layout->addWidget(m_gruppo);
}

} // namespace vl::overview

#include "moc_panoramica_clienti.cpp"
