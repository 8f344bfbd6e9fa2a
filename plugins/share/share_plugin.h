#pragma once
// Sharing on a desktop: there is no share sheet, so files are handed to the system's handler
// (one file opens in its program, several open their common folder) and text goes to the
// clipboard.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kSharePluginName[] = "SharePlugin";

// Binds "vl_studio/share"; a second call on the same registrar does nothing.
void registerSharePlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
