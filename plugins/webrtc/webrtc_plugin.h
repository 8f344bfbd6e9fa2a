#pragma once
// Calls: there is no call stack on this platform yet, so every call method says so and the
// application hides or disables calling.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kWebRtcPluginName[] = "WebRtcPlugin";

// Binds "vl_studio/webrtc"; a second call on the same registrar does nothing.
void registerWebRtcPlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
