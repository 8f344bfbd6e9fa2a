#include "plugins/plugin_support/method_channel_plugin.h"

namespace velplugins {

MethodChannelPlugin::MethodChannelPlugin(quadro::PluginRegistrar* registrar, const QString& name,
                                         quadro::MethodCallHandler handler)
    : m_channel(registrar->messenger(), name)
{
    m_channel.setMethodCallHandler(std::move(handler));
}

MethodChannelPlugin::~MethodChannelPlugin()
{
    m_channel.setMethodCallHandler({});
}

} // namespace velplugins
