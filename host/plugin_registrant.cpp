#include "host/plugin_registrant.h"

#include "plugins/app_links/app_links_plugin.h"
#include "plugins/audio_recorder/audio_recorder_plugin.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/firebase_core/firebase_core_plugin.h"
#include "plugins/local_auth/local_auth_plugin.h"
#include "plugins/permission_handler/permission_handler_plugin.h"
#include "plugins/secure_storage/secure_storage_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/webrtc/webrtc_plugin.h"

namespace velhost {

const std::vector<PluginEntry>& nativePlugins()
{
    using namespace velplugins;
    // Each through a lambda: some registration functions take further, defaulted arguments.
    static const std::vector<PluginEntry> plugins = {
        {QString::fromLatin1(kAppLinksPluginName), [](quadro::PluginRegistrar* r) { registerAppLinksPlugin(r); }},
        {QString::fromLatin1(kFileSelectorPluginName), [](quadro::PluginRegistrar* r) { registerFileSelectorPlugin(r); }},
        {QString::fromLatin1(kFirebaseCorePluginName), [](quadro::PluginRegistrar* r) { registerFirebaseCorePlugin(r); }},
        {QString::fromLatin1(kSecureStoragePluginName), [](quadro::PluginRegistrar* r) { registerSecureStoragePlugin(r); }},
        {QString::fromLatin1(kWebRtcPluginName), [](quadro::PluginRegistrar* r) { registerWebRtcPlugin(r); }},
        {QString::fromLatin1(kLocalAuthPluginName), [](quadro::PluginRegistrar* r) { registerLocalAuthPlugin(r); }},
        {QString::fromLatin1(kPermissionHandlerPluginName), [](quadro::PluginRegistrar* r) { registerPermissionHandlerPlugin(r); }},
        {QString::fromLatin1(kAudioRecorderPluginName), [](quadro::PluginRegistrar* r) { registerAudioRecorderPlugin(r); }},
        {QString::fromLatin1(kSharePluginName), [](quadro::PluginRegistrar* r) { registerSharePlugin(r); }},
        {QString::fromLatin1(kUrlLauncherPluginName), [](quadro::PluginRegistrar* r) { registerUrlLauncherPlugin(r); }},
    };
    return plugins;
}

void registerNativePlugins(const std::function<quadro::PluginRegistrar*(const QString& name)>& registrarFor)
{
    for (const PluginEntry& plugin : nativePlugins())
        plugin.registerWith(registrarFor(plugin.name));
}

} // namespace velhost
