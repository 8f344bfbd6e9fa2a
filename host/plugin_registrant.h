#pragma once
// The native plugins the host registers with the engine, once each, in a fixed order.

#include <QString>

#include <functional>
#include <vector>

namespace quadro {
class PluginRegistrar;
}

namespace velhost {

struct PluginEntry {
    QString name;
    void (*registerWith)(quadro::PluginRegistrar*);
};

// The ten plugins in the order they are registered.
const std::vector<PluginEntry>& nativePlugins();

// Hands each plugin the registrar `registrarFor` gives for its name, in order.
void registerNativePlugins(const std::function<quadro::PluginRegistrar*(const QString& name)>& registrarFor);

} // namespace velhost
