#pragma once
// The application's Google Drive token minter, over the session's back-end client. It is
// rebuilt whenever the client or the signed-in studio changes, so its connection memory and
// cached token never serve another session.
//
//   std::shared_ptr<ConioGettoneDrive> conio = container.read(vl::conioDriveProvider);
//   const GettoneDrive gettone = co_await conio->conia();

#include "vl_studio/core/vault/conio_gettone_drive.h"

#include "platform/state/provider.h"

#include <memory>

namespace vl {

class ApiClient;

// A server minter asking `client` for tokens at "/channels/google/drive/token".
std::shared_ptr<ConioGettoneDrive> conioDriveDa(std::shared_ptr<ApiClient> client);

extern const velplat::Provider<std::shared_ptr<ConioGettoneDrive>> conioDriveProvider;

} // namespace vl
