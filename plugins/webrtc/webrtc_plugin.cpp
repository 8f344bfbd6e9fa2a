#include "plugins/webrtc/webrtc_plugin.h"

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

class WebRtcPlugin final : public quadro::Plugin {
public:
    explicit WebRtcPlugin(quadro::PluginRegistrar* registrar)
        : m_registrar(registrar)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/webrtc"))
    {
        // Every method, known or not, gets the same answer: the caller needs "no calls here",
        // not "missing plugin", to hide calling.
        m_channel.setMethodCallHandler([](const quadro::MethodCall&, std::unique_ptr<quadro::MethodResult> result) {
            result->error(QStringLiteral("unavailable"), QStringLiteral("calls are not available yet on this platform"));
        });
    }

    ~WebRtcPlugin() override
    {
        m_channel.setMethodCallHandler({});
        boundRegistrars().remove(m_registrar);
    }

private:
    quadro::PluginRegistrar* m_registrar;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerWebRtcPlugin(quadro::PluginRegistrar* registrar)
{
    if (boundRegistrars().contains(registrar))
        return;
    boundRegistrars().insert(registrar);
    registrar->addPlugin(std::make_unique<WebRtcPlugin>(registrar));
}

} // namespace velplugins
