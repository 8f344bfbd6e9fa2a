#pragma once
// The application's secrets (session token, keys) kept in the system's credential store.
// Values never reach a log line.

#include <memory>

namespace quadro {
class PluginRegistrar;
}

namespace velplat {
class SecureStore;
}

namespace velplugins {

inline constexpr char kSecureStoragePluginName[] = "SecureStoragePlugin";

// The credential store's service name: the namespace of the application's keys.
inline constexpr char kSecureStorageService[] = "Velarion Studio";

// Binds "vl_studio/secure_storage" over the system's credential store; a second call on the
// same registrar does nothing.
void registerSecureStoragePlugin(quadro::PluginRegistrar* registrar);

// The same over `store` (an in-memory store in tests).
void registerSecureStoragePlugin(quadro::PluginRegistrar* registrar, std::unique_ptr<velplat::SecureStore> store);

} // namespace velplugins
