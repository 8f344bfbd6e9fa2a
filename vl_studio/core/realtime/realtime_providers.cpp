#include "vl_studio/core/realtime/realtime_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

namespace vl {

const velplat::Provider<std::shared_ptr<WsService>> wsServiceProvider(
    QStringLiteral("ws_service"), [](velplat::Ref& ref) {
        WsService::Config config;
        config.demoActive = ref.read(authServiziProvider)->prova.attiva;
        auto service = std::make_shared<WsService>(ref.read(apiClientProvider), std::move(config));
        ref.onDispose([service]() { service->dispose(); });
        return service;
    });

const velplat::Provider<std::shared_ptr<const AzioniSezioni>> azioniSezioniProvider(
    QStringLiteral("azioni_sezioni"), [](velplat::Ref&) { return std::make_shared<const AzioniSezioni>(); });

const velplat::Provider<std::shared_ptr<RinfrescoSezioni>> sezioniTempoRealeProvider(
    QStringLiteral("sezioni_tempo_reale"),
    [](velplat::Ref& ref) -> std::shared_ptr<RinfrescoSezioni> {
        const AuthState stato = ref.watch(authProvider);
        if (!stato.isAuthenticated || stato.isArtist())
            return nullptr;
        const auto service = ref.read(wsServiceProvider);
        auto rinfresco = std::make_shared<RinfrescoSezioni>(ref.container(), ref.read(azioniSezioniProvider),
                                                            service->events(), RinfrescoSezioni::Opzioni{});
        // Torn down with this build: every change of the session builds it anew.
        ref.onDispose([rinfresco]() { rinfresco->ferma(); });
        return rinfresco;
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl
