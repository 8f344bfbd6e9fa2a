#include "plugins/local_auth/local_auth_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"

#include <QSet>

namespace velplugins {
namespace {

// Registrars this plugin is bound on: a second registration there must not bind again.
QSet<quadro::PluginRegistrar*>& boundRegistrars()
{
    static QSet<quadro::PluginRegistrar*> registrars;
    return registrars;
}

class LocalAuthPlugin final : public quadro::Plugin {
public:
    explicit LocalAuthPlugin(quadro::PluginRegistrar* registrar)
        : m_registrar(registrar)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/local_auth"))
    {
        m_channel.setMethodCallHandler([](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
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
        });
    }

    ~LocalAuthPlugin() override
    {
        m_channel.setMethodCallHandler({});
        boundRegistrars().remove(m_registrar);
    }

private:
    quadro::PluginRegistrar* m_registrar;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerLocalAuthPlugin(quadro::PluginRegistrar* registrar)
{
    if (boundRegistrars().contains(registrar))
        return;
    boundRegistrars().insert(registrar);
    registrar->addPlugin(std::make_unique<LocalAuthPlugin>(registrar));
}

} // namespace velplugins
