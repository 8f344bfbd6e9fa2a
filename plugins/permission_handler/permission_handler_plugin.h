#pragma once
// Runtime permissions: a desktop grants microphone, camera, photos, notifications and storage
// to the program itself, so every permission reads as granted and nothing is ever asked.

namespace quadro {
class PluginRegistrar;
}

namespace velplugins {

inline constexpr char kPermissionHandlerPluginName[] = "PermissionHandlerPlugin";

// Binds "vl_studio/permissions"; a second call on the same registrar does nothing.
void registerPermissionHandlerPlugin(quadro::PluginRegistrar* registrar);

} // namespace velplugins
