#pragma once
// A plugin that is nothing but one method channel and its handler.

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"

namespace velplugins {

// Binds `handler` on the channel `name` of the registrar's messenger and removes it when the
// plugin goes, so later calls there find no plugin. Each plugin derives its own type: see
// registerOnce, which counts registrations per type.
class MethodChannelPlugin {
public:
    MethodChannelPlugin(quadro::PluginRegistrar* registrar, const QString& name, quadro::MethodCallHandler handler);
    virtual ~MethodChannelPlugin();

    MethodChannelPlugin(const MethodChannelPlugin&) = delete;
    MethodChannelPlugin& operator=(const MethodChannelPlugin&) = delete;

private:
    quadro::MethodChannel m_channel;
};

} // namespace velplugins
