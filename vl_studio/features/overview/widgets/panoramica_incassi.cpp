#include "vl_studio/features/overview/widgets/panoramica_incassi.h"

#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

namespace vl::overview {

namespace {

QWidget* creaAzioneIncassi(const S& s, const PanoramicaSerie& serie)
{
    if (!serie.incassiPresenti)
        return nullptr;
    return new PanoramicaTotale(panoramicaEuro(s, serie.totale(PanoramicaMisura::incassi)));
}

QWidget* creaContenutoIncassi(const S& s, const PanoramicaSerie& serie)
{
    if (!serie.incassiPresenti)
        return new PanoramicaVuoto(s.t(QStringLiteral("overview.revenue_unavailable")));
    const double totale = serie.totale(PanoramicaMisura::incassi);
    std::vector<PanoramicaDettaglio> voci = {
        {s.t(QStringLiteral("overview.revenue_costs")), panoramicaEuro(s, serie.costi)},
        {s.t(QStringLiteral("overview.revenue_net")), panoramicaEuro(s, totale - serie.costi)},
        {s.t(QStringLiteral("overview.daily_average")), panoramicaEuro(s, serie.media(PanoramicaMisura::incassi))},
    };
    if (const auto picco = serie.picco(PanoramicaMisura::incassi)) {
        const QString giorno = panoramicaData(s, picco->first.startOfDay());
        voci.push_back({s.t(QStringLiteral("overview.best_day"), {{QStringLiteral("day"), giorno}}), panoramicaEuro(s, picco->second)});
    }
    return new PanoramicaDettagli(std::move(voci));
}

} // namespace

PanoramicaIncassi::PanoramicaIncassi(const PanoramicaSerie& serie, QWidget* parent)
    : PanoramicaGruppo(S::current().t(QStringLiteral("overview.revenue")), creaAzioneIncassi(S::current(), serie),
                       creaContenutoIncassi(S::current(), serie), parent)
{
}

} // namespace vl::overview

#include "moc_panoramica_incassi.cpp"
