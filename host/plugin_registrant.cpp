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
    static const std::vector<PluginEntry> plugins = {
        {QString::fromLatin1(kAppLinksPluginName), &registerAppLinksPlugin},
        {QString::fromLatin1(kFileSelectorPluginName), &registerFileSelectorPlugin},
        {QString::fromLatin1(kFirebaseCorePluginName), &registerFirebaseCorePlugin},
        {QString::fromLatin1(kSecureStoragePluginName), &registerSecureStoragePlugin},
        {QString::fromLatin1(kWebRtcPluginName), &registerWebRtcPlugin},
        {QString::fromLatin1(kLocalAuthPluginName), &registerLocalAuthPlugin},
        {QString::fromLatin1(kPermissionHandlerPluginName), &registerPermissionHandlerPlugin},
        {QString::fromLatin1(kAudioRecorderPluginName), &registerAudioRecorderPlugin},
        {QString::fromLatin1(kSharePluginName), &registerSharePlugin},
        {QString::fromLatin1(kUrlLauncherPluginName), &registerUrlLauncherPlugin},
    };
    return plugins;
}

void registerNativePlugins(const std::function<quadro::PluginRegistrar*(const QString& name)>& registrarFor)
{
    for (const PluginEntry& plugin : nativePlugins())
        plugin.registerWith(registrarFor(plugin.name));
}

} // namespace velhost
