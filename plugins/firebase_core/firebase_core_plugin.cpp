#include "plugins/firebase_core/firebase_core_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {
namespace {

void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    if (call.method == QLatin1String("initializeCore"))
        result->error(QStringLiteral("unavailable"), QStringLiteral("push messaging is not available on this platform"));
    else
        result->notImplemented();
}

class FirebaseCorePlugin final : public MethodChannelPlugin {
public:
    explicit FirebaseCorePlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/firebase_core"), &handle)
    {
    }
};

} // namespace

void registerFirebaseCorePlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<FirebaseCorePlugin>(registrar);
}

} // namespace velplugins
