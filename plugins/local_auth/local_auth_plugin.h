#pragma once
// Biometric confirmation: Linux offers no biometric prompt, so the device reports no support
// and the application falls back to its other confirmations.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kLocalAuthPluginName[] = "LocalAuthPlugin";

// Binds "vl_studio/local_auth"; a second call on the same registrar does nothing.
void registerLocalAuthPlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
