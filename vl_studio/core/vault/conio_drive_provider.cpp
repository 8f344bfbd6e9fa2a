#include "vl_studio/core/vault/conio_drive_provider.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

namespace vl {

namespace {

// The signed-in studio. The back-end client outlives a change of account, and a token minted
// for one studio's Drive must never serve another's backups.
const velplat::Provider<std::optional<QString>> studioDelConioProvider(
    QStringLiteral("studio_del_conio"), [](velplat::Ref& ref) -> std::optional<QString> {
        const AuthState stato = ref.watch(authProvider);
        return stato.isAuthenticated ? stato.studioId : std::nullopt;
    });

} // namespace

std::shared_ptr<ConioGettoneDrive> conioDriveDa(std::shared_ptr<ApiClient> client)
{
    return std::make_shared<ConioGettoneDriveServer>(chiamataConioDrive(std::move(client)));
}

const velplat::Provider<std::shared_ptr<ConioGettoneDrive>> conioDriveProvider(
    QStringLiteral("conio_drive"), [](velplat::Ref& ref) {
        ref.watch(studioDelConioProvider);
        return conioDriveDa(ref.watch(apiClientProvider));
    });

} // namespace vl
