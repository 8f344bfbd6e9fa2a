#include "plugins/webrtc/webrtc_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {
namespace {

// Every method, known or not, gets the same answer: the caller needs "no calls here", not
// "missing plugin", to hide calling.
void handle(const quadro::MethodCall&, std::unique_ptr<quadro::MethodResult> result)
{
    result->error(QStringLiteral("unavailable"), QStringLiteral("calls are not available yet on this platform"));
}

class WebRtcPlugin final : public MethodChannelPlugin {
public:
    explicit WebRtcPlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/webrtc"), &handle)
    {
    }
};

} // namespace

void registerWebRtcPlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<WebRtcPlugin>(registrar);
}

} // namespace velplugins
