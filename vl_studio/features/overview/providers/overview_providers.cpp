#include "vl_studio/features/overview/providers/overview_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl::overview {

using Json = nlohmann::ordered_json;
using velplat::ProviderLifetime;

namespace {

const QString kEventi = QStringLiteral("panoramica_eventi");

QCoro::Task<Json> leggiStatistiche(velplat::Ref& ref, QString period)
{
    ref.watch(overviewRecentEventsTickerProvider);
    const auto repository = ref.read(overviewRepositoryProvider);
    std::function<QCoro::Task<Json>()> leggi = [repository, period] { return repository->getStats(period); };
    return leggiPrimaDalTelefono(ref, QStringLiteral("panoramica_") + period, FormaCopia::unOggetto, std::move(leggi));
}

QCoro::Task<Json> leggiEventi(velplat::Ref& ref)
{
    ref.watch(overviewRecentEventsTickerProvider);
    const auto repository = ref.read(overviewRepositoryProvider);
    std::function<QCoro::Task<Json>()> leggi = [repository] { return repository->getRecentEvents(); };
    return leggiPrimaDalTelefono(ref, kEventi, FormaCopia::lista, std::move(leggi));
}

QCoro::Task<Json> leggiRigheToken(velplat::Ref& ref, int days)
{
    ref.watch(overviewRecentEventsTickerProvider);
    const auto repository = ref.read(overviewRepositoryProvider);
    co_return co_await repository->getTokenStats(days);
}

QCoro::Task<std::optional<Json>> leggiIncassi(velplat::Ref& ref, int days)
{
    ref.watch(overviewRecentEventsTickerProvider);
    const auto repository = ref.read(overviewRepositoryProvider);
    try {
        Json righe = co_await repository->getIncassi(days);
        co_return std::optional<Json>(std::move(righe));
    } catch (...) {
        qInfo().noquote() << "[panoramica] incassi non letti:" << velplat::exceptionText(std::current_exception());
    }
    co_return std::nullopt;
}

velplat::AsyncValue<PanoramicaSerie> serieDi(velplat::Ref& ref, int chartDays)
{
    using Valore = velplat::AsyncValue<PanoramicaSerie>;
    const int days = giorniConPrima(chartDays);
    const velplat::AsyncValue<Json> righe = ref.watch(overviewTokenStatsProvider(days));
    const velplat::AsyncValue<std::optional<Json>> incassi = ref.watch(overviewIncassiProvider(days));
    const std::optional<Json> revenue = incassi.hasError() ? std::nullopt : incassi.valueOrNull().value_or(std::nullopt);
    const auto costruisci = [&](const Json& token) { return costruisciPanoramicaSerie(chartDays, revenue, token); };
    std::optional<PanoramicaSerie> precedente;
    if (righe.valueOrNull())
        precedente = costruisci(*righe.valueOrNull());
    if (righe.hasError())
        return Valore::failure(righe.error(), precedente);
    if (righe.isLoading())
        return Valore::loading(precedente);
    return Valore::data(*precedente);
}

} // namespace

const velplat::Provider<std::shared_ptr<OverviewRepository>> overviewRepositoryProvider(
    QStringLiteral("overview_repository"),
    [](velplat::Ref& ref) { return std::make_shared<OverviewRepository>(ref.read(apiClientProvider)); });

const velplat::NotifierProvider<OverviewTicker> overviewRecentEventsTickerProvider(
    QStringLiteral("overview_recent_events_ticker"), [] { return std::make_unique<OverviewTicker>(); },
    ProviderLifetime::AutoDispose);

const velplat::FutureProviderFamily<Json, QString> overviewStatsProvider(
    QStringLiteral("overview_stats"), [](velplat::Ref& ref, const QString& period) { return leggiStatistiche(ref, period); },
    ProviderLifetime::AutoDispose);

const velplat::FutureProviderFamily<Json, int> overviewTokenStatsProvider(
    QStringLiteral("overview_token_stats"), [](velplat::Ref& ref, const int& days) { return leggiRigheToken(ref, days); },
    ProviderLifetime::AutoDispose);

const velplat::FutureProviderFamily<std::optional<Json>, int> overviewIncassiProvider(
    QStringLiteral("overview_incassi"), [](velplat::Ref& ref, const int& days) { return leggiIncassi(ref, days); },
    ProviderLifetime::AutoDispose);

const velplat::FutureProvider<Json> overviewRecentEventsProvider(
    QStringLiteral("overview_recent_events"), [](velplat::Ref& ref) { return leggiEventi(ref); },
    ProviderLifetime::AutoDispose);

const velplat::ProviderFamily<velplat::AsyncValue<PanoramicaSerie>, int> panoramicaSerieProvider(
    QStringLiteral("panoramica_serie"), [](velplat::Ref& ref, const int& chartDays) { return serieDi(ref, chartDays); },
    ProviderLifetime::AutoDispose);

const velplat::NotifierProvider<OverviewValueNotifier<int>> overviewChartDaysProvider(
    QStringLiteral("overview_chart_days"), [] { return std::make_unique<OverviewValueNotifier<int>>(7); });

const velplat::NotifierProvider<OverviewValueNotifier<std::optional<QString>>> overviewSelectedChartProvider(
    QStringLiteral("overview_selected_chart"),
    [] { return std::make_unique<OverviewValueNotifier<std::optional<QString>>>(std::nullopt); });

const velplat::NotifierProvider<OverviewValueNotifier<PanoramicaMisura>> panoramicaMisuraProvider(
    QStringLiteral("panoramica_misura"),
    [] { return std::make_unique<OverviewValueNotifier<PanoramicaMisura>>(PanoramicaMisura::messaggi); });

} // namespace vl::overview
