#pragma once
// A back end for the overview's providers: canned answers per route, every request recorded,
// and a container wired to it with a realtime stream the test drives.

#include "vl_studio/features/overview/providers/overview_providers.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/lists/liste_subito.h"
#include "vl_studio/core/realtime/realtime_providers.h"

#include "platform/state/provider_container.h"

#include <QMap>
#include <QUrlQuery>

#include <memory>

namespace overviewtest {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Answers by route ("/stats"); a route without an answer fails with 500.
class BackEnd final : public vl::ApiInterceptor {
public:
    QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext) override
    {
        QString route = request.url.path();
        route.remove(0, route.indexOf(QStringLiteral("/dash")) + 5);
        richieste.append(route + QLatin1Char('?') + QUrlQuery(request.url).toString());
        if (!risposte.contains(route))
            co_return vl::ApiResponse::json({{"error", "boom"}}, 500);
        co_return vl::ApiResponse::json(risposte.value(route));
    }

    int quante(const QString& prefisso) const
    {
        int n = 0;
        for (const QString& r : richieste)
            n += r.startsWith(prefisso) ? 1 : 0;
        return n;
    }

    QMap<QString, Json> risposte;
    QStringList richieste;
};

class CicloFinto final : public vl::CicloDiVita {
public:
    vl::StatoApp stato() const override { return m_stato; }
    void vai(vl::StatoApp stato)
    {
        m_stato = stato;
        Q_EMIT cambiato(stato);
    }

private:
    vl::StatoApp m_stato = vl::StatoApp::resumed;
};

struct Banco {
    // With `deposito`, the viewer "admin|a@b.it" of studio "s1" is offered the copies kept there.
    explicit Banco(std::chrono::milliseconds quiete = 1h, std::chrono::milliseconds sondaggio = 1h,
                   std::optional<vl::DepositoListe> deposito = std::nullopt)
    {
        client->insertFirst(backEnd);
        service = std::make_shared<vl::WsService>(client);
        vl::overview::OverviewTickerTiming timing;
        timing.quiete = quiete;
        timing.sondaggio = sondaggio;
        timing.ciclo = &ciclo;
        std::vector<velplat::ProviderOverride> overrides = {
            vl::apiClientProvider.overrideWithValue(client),
            vl::wsServiceProvider.overrideWithValue(service),
            vl::overview::overviewTickerTimingProvider.overrideWithValue(timing),
        };
        if (deposito) {
            overrides.push_back(vl::chiGuardaListaProvider.overrideWithValue(vl::ChiGuardaLista{"admin|a@b.it", "s1"}));
            overrides.push_back(vl::depositoListeProvider.overrideWithValue(*deposito));
        } else {
            // No device copies: every read goes to the back end.
            overrides.push_back(vl::chiGuardaListaProvider.overrideWithValue(std::nullopt));
        }
        container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
    }

    void evento(const char* tipo, Json data = Json::object())
    {
        data["type"] = tipo;
        service->events().emetti(vl::WsEvent{QString::fromUtf8(tipo), std::move(data)});
    }

    CicloFinto ciclo;
    std::shared_ptr<BackEnd> backEnd = std::make_shared<BackEnd>();
    std::shared_ptr<vl::ApiClient> client = std::make_shared<vl::ApiClient>();
    std::shared_ptr<vl::WsService> service;
    std::unique_ptr<velplat::ProviderContainer> container;
};

} // namespace overviewtest
