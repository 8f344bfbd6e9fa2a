#pragma once
// Opens addresses with the system's handler (browser, mail program, dialer, file manager).
// Only https, http, mailto, tel and file are handed over: any other scheme could start an
// arbitrary registered program.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kUrlLauncherPluginName[] = "UrlLauncherPlugin";

// Binds "vl_studio/url_launcher"; a second call on the same registrar does nothing.
void registerUrlLauncherPlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
