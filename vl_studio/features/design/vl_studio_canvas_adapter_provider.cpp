#include "vl_studio/features/design/vl_studio_canvas_adapter_provider.h"

#include "vel_canvas_ui/api/canvas_api_provider.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

namespace vl::design {

const velplat::Provider<std::shared_ptr<VlStudioCanvasAdapter>> vlStudioCanvasAdapterProvider(
    QStringLiteral("vl_studio_canvas_adapter"), [](velplat::Ref& ref) {
        const AuthState sessione = ref.watch(authProvider);
        std::shared_ptr<ApiClient> client = ref.watch(apiClientProvider);
        // The notifier lives as long as the container; the client shows no token, the
        // session's owner does.
        AuthNotifier* notifier = &ref.readNotifier(authProvider);
        return std::make_shared<VlStudioCanvasAdapter>(std::move(client), sessione.isStudioOwner(),
                                                       [notifier] { return notifier->tokenDiSessione(); });
    });

velplat::ProviderOverride canvasApiOverride()
{
    return velui::canvasApiProvider.overrideWith([](velplat::Ref& ref) -> std::shared_ptr<velui::CanvasApi> {
        return ref.watch(vlStudioCanvasAdapterProvider);
    });
}

} // namespace vl::design
