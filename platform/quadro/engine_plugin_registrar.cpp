#include "platform/quadro/engine_plugin_registrar.h"

namespace quadro {

EnginePluginRegistrar::EnginePluginRegistrar(BinaryMessenger* messenger, TextureRegistrar* textures, QWidget* view)
    : m_messenger(messenger), m_textures(textures), m_view(view)
{
}

EnginePluginRegistrar::~EnginePluginRegistrar()
{
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

void EnginePluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin)
{
    if (plugin)
        m_plugins.push_back(std::move(plugin));
}

} // namespace quadro
