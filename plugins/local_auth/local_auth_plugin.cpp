#include "plugins/local_auth/local_auth_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {
namespace {

void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    const QString& method = call.method;
    if (method == QLatin1String("isDeviceSupported") || method == QLatin1String("deviceSupportsBiometrics")
        || method == QLatin1String("stopAuthentication"))
        result->success(false);
    else if (method == QLatin1String("getEnrolledBiometrics"))
        result->success(quadro::EncodableList{});
    else if (method == QLatin1String("authenticate"))
        result->error(QStringLiteral("NotAvailable"), QStringLiteral("biometric authentication is not available on this platform"));
    else
        result->notImplemented();
}

class LocalAuthPlugin final : public MethodChannelPlugin {
public:
    explicit LocalAuthPlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/local_auth"), &handle)
    {
    }
};

} // namespace

void registerLocalAuthPlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<LocalAuthPlugin>(registrar);
}

} // namespace velplugins
