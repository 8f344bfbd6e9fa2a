#include "plugins/firebase_core/firebase_core_plugin.h"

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

class FirebaseCorePlugin final : public quadro::Plugin {
public:
    explicit FirebaseCorePlugin(quadro::PluginRegistrar* registrar)
        : m_registrar(registrar)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/firebase_core"))
    {
        m_channel.setMethodCallHandler([](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
            if (call.method == QLatin1String("initializeCore"))
                result->error(QStringLiteral("unavailable"), QStringLiteral("push messaging is not available on this platform"));
            else
                result->notImplemented();
        });
    }

    ~FirebaseCorePlugin() override
    {
        m_channel.setMethodCallHandler({});
        boundRegistrars().remove(m_registrar);
    }

private:
    quadro::PluginRegistrar* m_registrar;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerFirebaseCorePlugin(quadro::PluginRegistrar* registrar)
{
    if (boundRegistrars().contains(registrar))
        return;
    boundRegistrars().insert(registrar);
    registrar->addPlugin(std::make_unique<FirebaseCorePlugin>(registrar));
}

} // namespace velplugins
