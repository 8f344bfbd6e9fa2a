#pragma once
// The overview page's tests: a back end answering by route and query (a route may be held
// back until the test lets it through), a container wired to it, the real text table, the light
// theme, reduced motion and account preferences in memory, and a shown window of a given size.

#include "vl_studio/features/overview/page/overview_pagina_servizi.h"
#include "vl_studio/features/overview/providers/overview_providers.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/lists/liste_subito.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_theme.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QMap>
#include <QUrlQuery>
#include <QWidget>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <memory>

namespace pagetest {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Answers by "route?query" first, then by route; anything else fails with 500. A key in
// `trattenute` waits until it is removed from there.
class RetroPagina final : public vl::ApiInterceptor {
public:
    QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext) override
    {
        QString route = request.url.path();
        route.remove(0, route.indexOf(QStringLiteral("/dash")) + 5);
        const QString completa = route + QLatin1Char('?') + QUrlQuery(request.url).toString();
        richieste.append(completa);
        while (trattenute.contains(completa))
            co_await QCoro::sleepFor(5ms);
        if (risposte.contains(completa))
            co_return vl::ApiResponse::json(risposte.value(completa));
        if (risposte.contains(route))
            co_return vl::ApiResponse::json(risposte.value(route));
        co_return vl::ApiResponse::json({{"error", "boom"}}, 500);
    }

    int quante(const QString& richiesta) const { return static_cast<int>(richieste.count(richiesta)); }

    QMap<QString, Json> risposte;
    QStringList trattenute;
    QStringList richieste;
};

class Pagina : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_assets = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        m_client->insertFirst(retro);
    }
    void TearDown() override
    {
        m_finestra.reset();
        m_container.reset();
        vl::DevicePreferences::setInstance(nullptr);
        vl::S::setAssetsFolder(m_assets);
        velplat::Motion::setReducedMotion(false);
    }

    velplat::ProviderContainer& container(std::vector<velplat::ProviderOverride> extra = {})
    {
        if (!m_container) {
            vl::overview::OverviewTickerTiming timing;
            timing.quiete = 1h;
            timing.sondaggio = 1h;
            std::vector<velplat::ProviderOverride> overrides = {
                vl::apiClientProvider.overrideWithValue(m_client),
                vl::wsServiceProvider.overrideWithValue(std::make_shared<vl::WsService>(m_client)),
                vl::overview::overviewTickerTimingProvider.overrideWithValue(timing),
                vl::chiGuardaListaProvider.overrideWithValue(std::nullopt),
            };
            for (auto& o : extra)
                overrides.push_back(std::move(o));
            m_container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
        }
        return *m_container;
    }

    // A shown window of `size` holding `contenuto`.
    QWidget* finestra(QWidget* contenuto, QSize size)
    {
        m_finestra = std::make_unique<QWidget>();
        contenuto->setParent(m_finestra.get());
        m_finestra->resize(size);
        contenuto->resize(size);
        m_finestra->show();
        return m_finestra.get();
    }
    void ridimensiona(QSize size)
    {
        m_finestra->resize(size);
        for (QWidget* figlio : m_finestra->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            figlio->resize(size);
        QCoreApplication::processEvents();
    }

    void giorni(int n) { container().readNotifier(vl::overview::overviewChartDaysProvider).set(n); }

    std::shared_ptr<RetroPagina> retro = std::make_shared<RetroPagina>();

private:
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::shared_ptr<vl::ApiClient> m_client = std::make_shared<vl::ApiClient>();
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::unique_ptr<QWidget> m_finestra;
    QString m_assets;
};

} // namespace pagetest
