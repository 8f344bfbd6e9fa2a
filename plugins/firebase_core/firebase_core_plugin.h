#pragma once
// Push messaging set-up: the push SDK does not exist on this platform, so the channel says so
// and the application carries on without push.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kFirebaseCorePluginName[] = "FirebaseCorePlugin";

// Binds "vl_studio/firebase_core"; a second call on the same registrar does nothing.
void registerFirebaseCorePlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
