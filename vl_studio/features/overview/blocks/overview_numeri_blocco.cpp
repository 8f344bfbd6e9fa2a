#include "vl_studio/features/overview/blocks/overview_numeri_blocco.h"

#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_numeri.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "platform/state/widget_watch.h"

#include <QPointer>
#include <QVBoxLayout>

namespace vl::overview {

std::vector<PanoramicaNumero> overviewTessereNumeri(const OverviewLayoutConfig& layout, const OverviewKpiValues& kpi,
                                                    const PanoramicaSerie& serie, PanoramicaMisura selezionata,
                                                    const S& s, const std::function<void(PanoramicaMisura)>& scegli)
{
    struct Figura {
        const char* id;
        const char* etichetta;
        std::optional<PanoramicaMisura> misura;
        std::optional<double> valore;
    };
    const bool conGiorni = !serie.giorni.isEmpty();
    const Figura figure[] = {
        {"conversations", "overview.conversations", PanoramicaMisura::messaggi,
         conGiorni ? serie.totale(PanoramicaMisura::messaggi) : double(kpi.conversations)},
        {"bookings", "overview.bookings", PanoramicaMisura::appuntamenti,
         conGiorni ? serie.totale(PanoramicaMisura::appuntamenti) : double(kpi.bookings)},
        {"revenue", "overview.revenue", PanoramicaMisura::incassi,
         serie.incassiPresenti ? std::optional<double>(serie.totale(PanoramicaMisura::incassi)) : std::nullopt},
        {"ai_cost", "overview.ai_cost", PanoramicaMisura::costoAi, serie.totale(PanoramicaMisura::costoAi)},
        {"active_today", "overview.active_today", std::nullopt, double(kpi.activeToday)},
        {"events", "overview.events", std::nullopt, double(kpi.events)},
    };
    std::vector<PanoramicaNumero> tessere;
    for (const Figura& figura : figure) {
        const QString id = QString::fromLatin1(figura.id);
        if (!layout.statsKpis.contains(id))
            continue;
        PanoramicaNumero numero;
        numero.etichetta = s.t(QString::fromLatin1(figura.etichetta));
        if (figura.misura) {
            const PanoramicaMisura misura = *figura.misura;
            numero.formato = [s, misura](double v) { return panoramicaValore(s, misura, v); };
            numero.variazione = serie.variazione(misura);
            numero.selezionato = misura == selezionata;
            numero.onTap = [scegli, misura] {
                if (scegli)
                    scegli(misura);
            };
        } else {
            numero.formato = [s](double v) { return panoramicaIntero(s, v); };
        }
        if (figura.valore) {
            numero.numero = *figura.valore;
            numero.valore = numero.formato(*figura.valore);
        } else {
            numero.valore = QStringLiteral("—");
        }
        numero.chiave = QStringLiteral("panoramica_numero_") + id;
        tessere.push_back(std::move(numero));
    }
    return tessere;
}

OverviewNumeriBlocco::OverviewNumeriBlocco(velplat::ProviderContainer& container, OverviewLayoutConfig layout,
                                           OverviewKpiValues kpi, PanoramicaSerie serie, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_layout(std::move(layout))
    , m_kpi(std::move(kpi))
    , m_serie(std::move(serie))
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    velplat::watchFromWidget(this, container, panoramicaMisuraProvider,
                             [this](const PanoramicaMisura& misura) { mostra(misura); });
}

void OverviewNumeriBlocco::mostra(PanoramicaMisura selezionata)
{
    const QPointer<OverviewNumeriBlocco> io(this);
    std::function<void(PanoramicaMisura)> scegli = [io](PanoramicaMisura misura) {
        if (io)
            io->m_container.readNotifier(panoramicaMisuraProvider).set(misura);
    };
    std::vector<PanoramicaNumero> tessere =
        overviewTessereNumeri(m_layout, m_kpi, m_serie, selezionata, S::current(), scegli);
    if (m_numeri) {
        m_numeri->setNumeri(std::move(tessere), m_layout.statsColumns);
        return;
    }
    m_numeri = new PanoramicaNumeri(std::move(tessere), m_layout.statsColumns, std::nullopt, this);
    m_numeri->setObjectName(QStringLiteral("guida_panoramica_numeri"));
    layout()->addWidget(m_numeri);
}

} // namespace vl::overview

#include "moc_overview_numeri_blocco.cpp"
