#pragma once
// The device-wide pieces of encrypted media and the local store as application state.
//
//   scrignoDispositivoProvider      the system secure store of device keys (tests: in memory)
//   mediaFileSystemProvider         the media layer's file system (tests: under a temp folder)
//   mediaCacheProvider              the one media cache of the application
//   encryptedMediaClientProvider    the one media client, over the back end's client
//   depositoLocaleProvider          the local store, opened once per run; null when it cannot
//                                   be opened (DepositoChiuso), an error for any other failure
//
// Each object holds the secure store it was built with, so the store outlives it.

#include "vl_studio/core/local_store/deposito_locale.h"
#include "vl_studio/core/media/encrypted_media_client.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_cache.h"

#include "platform/securestore/secure_store.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <memory>

namespace vl {

extern const velplat::Provider<std::shared_ptr<velplat::SecureStore>> scrignoDispositivoProvider;
extern const velplat::Provider<std::shared_ptr<IoMediaFileSystem>> mediaFileSystemProvider;
extern const velplat::Provider<std::shared_ptr<MediaCache>> mediaCacheProvider;
extern const velplat::Provider<std::shared_ptr<EncryptedMediaClient>> encryptedMediaClientProvider;
extern const velplat::FutureProvider<std::shared_ptr<DepositoLocale>> depositoLocaleProvider;

} // namespace vl
