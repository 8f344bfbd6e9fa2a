#include "vl_studio/features/overview/widgets/panoramica_costo_ai.h"

#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr int kSottoComposizioneCosto = 16;

bool senzaCosto(const PanoramicaSerie& serie)
{
    return serie.totale(PanoramicaMisura::costoAi) <= 0 && serie.costoAiDollari <= 0;
}

QWidget* creaAzioneCostoAi(const S& s, const PanoramicaSerie& serie)
{
    if (senzaCosto(serie))
        return nullptr;
    return new PanoramicaTotale(panoramicaEuro(s, serie.totale(PanoramicaMisura::costoAi), true));
}

QWidget* creaContenutoCostoAi(const S& s, const PanoramicaSerie& serie)
{
    if (senzaCosto(serie))
        return new PanoramicaVuoto(s.t(QStringLiteral("overview.ai_cost_empty")));
    auto* colonna = new QWidget;
    auto* layout = new QVBoxLayout(colonna);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    std::vector<PanoramicaQuota> fonti = panoramicaFontiUnite(s, serie.fontiCostoAi);
    if (!fonti.empty()) {
        layout->addWidget(new PanoramicaComposizione(std::move(fonti)));
        layout->addSpacing(kSottoComposizioneCosto);
    }
    layout->addWidget(new PanoramicaDettagli({
        {s.t(QStringLiteral("overview.daily_average")), panoramicaEuro(s, serie.media(PanoramicaMisura::costoAi), true)},
        {s.t(QStringLiteral("overview.ai_cost_provider")), panoramicaDollari(s, serie.costoAiDollari)},
    }));
    return colonna;
}

} // namespace

std::vector<PanoramicaQuota> panoramicaFontiUnite(const S& s, const QList<QPair<QString, double>>& fonti)
{
    std::vector<PanoramicaQuota> unite;
    for (const auto& [fonte, quota] : fonti) {
        const QString nome = panoramicaNomeFonte(s, fonte);
        const auto gia = std::find_if(unite.begin(), unite.end(), [&](const PanoramicaQuota& voce) { return voce.first == nome; });
        if (gia != unite.end())
            gia->second += quota;
        else
            unite.emplace_back(nome, quota);
    }
    std::stable_sort(unite.begin(), unite.end(), [](const PanoramicaQuota& a, const PanoramicaQuota& b) { return a.second > b.second; });
    return unite;
}

PanoramicaCostoAi::PanoramicaCostoAi(const PanoramicaSerie& serie, QWidget* parent)
    : PanoramicaGruppo(S::current().t(QStringLiteral("overview.ai_cost")), creaAzioneCostoAi(S::current(), serie),
                       creaContenutoCostoAi(S::current(), serie), parent)
{
}

} // namespace vl::overview

#include "moc_panoramica_costo_ai.cpp"
