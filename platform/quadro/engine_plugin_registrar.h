#pragma once
// The registrar one plugin registration name gets: the engine's native messenger, its
// textures and view, and the plugin objects it keeps until the engine shuts down.

#include "platform/quadro/plugin_registrar.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace quadro {

class EnginePluginRegistrar final : public PluginRegistrar {
public:
    EnginePluginRegistrar(BinaryMessenger* messenger, TextureRegistrar* textures, QWidget* view);
    // Destroys the plugins, the last added first.
    ~EnginePluginRegistrar() override;

    BinaryMessenger* messenger() override { return m_messenger; }
    TextureRegistrar* textureRegistrar() override { return m_textures; }
    QWidget* view() override { return m_view; }
    void addPlugin(std::unique_ptr<Plugin> plugin) override;

private:
    BinaryMessenger* m_messenger;
    TextureRegistrar* m_textures;
    QPointer<QWidget> m_view;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

} // namespace quadro
