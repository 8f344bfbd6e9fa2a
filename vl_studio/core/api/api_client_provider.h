#pragma once
// The application's one ApiClient. The session start-up (AuthNotifier::init) initialises it;
// tests override the provider with a client pointed at a fake back end.

#include "vl_studio/core/api/api_client.h"

#include "platform/state/provider.h"

#include <memory>

namespace vl {

inline const velplat::Provider<std::shared_ptr<ApiClient>> apiClientProvider(
    QStringLiteral("api_client"), [](velplat::Ref&) { return std::make_shared<ApiClient>(); });

} // namespace vl
