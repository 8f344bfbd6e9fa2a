#pragma once
// What a native plugin gets from the engine to bind its channels.

#include "platform/quadro/binary_messenger.h"
#include "platform/quadro/texture_registrar.h"

#include <memory>

class QWidget;

namespace quadro {

// A plugin object the registrar keeps alive as long as the engine runs.
class Plugin {
public:
    virtual ~Plugin() = default;
};

class PluginRegistrar {
public:
    virtual ~PluginRegistrar() = default;

    // The native end of the engine's messenger.
    virtual BinaryMessenger* messenger() = 0;
    virtual TextureRegistrar* textureRegistrar() = 0;
    // The engine's view: parent for native dialogs, null before the view exists.
    virtual QWidget* view() = 0;
    // Keeps `plugin` until the engine shuts down.
    virtual void addPlugin(std::unique_ptr<Plugin> plugin) = 0;
};

} // namespace quadro
