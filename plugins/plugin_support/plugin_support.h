#pragma once
// What every plugin does the same way: reading call arguments, refusing malformed ones, and
// binding once per registrar.

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"

#include <QSet>

#include <memory>
#include <utility>

namespace velplugins {

// The value under the string `key` of a map argument; null when `arguments` is no map or
// lacks the key.
const quadro::EncodableValue* argument(const quadro::EncodableValue& arguments, const char* key);

// Answers `result` with the error every plugin gives malformed arguments.
void badArgs(quadro::MethodResult& result, const QString& message);

namespace detail {

// The registrars a plugin type is bound on.
template <typename PluginT>
QSet<quadro::PluginRegistrar*>& boundRegistrars()
{
    static QSet<quadro::PluginRegistrar*> registrars;
    return registrars;
}

// What the registrar keeps for one plugin: the plugin itself, and the registrar's mark in the
// bound set, taken off only once the plugin (and its channels) are gone.
template <typename PluginT>
class RegisteredPlugin final : public quadro::Plugin {
public:
    RegisteredPlugin(quadro::PluginRegistrar* registrar, std::unique_ptr<PluginT> plugin)
        : m_registrar(registrar)
        , m_plugin(std::move(plugin))
    {
    }

    ~RegisteredPlugin() override
    {
        m_plugin.reset();
        boundRegistrars<PluginT>().remove(m_registrar);
    }

    RegisteredPlugin(const RegisteredPlugin&) = delete;
    RegisteredPlugin& operator=(const RegisteredPlugin&) = delete;

private:
    quadro::PluginRegistrar* m_registrar;
    std::unique_ptr<PluginT> m_plugin;
};

} // namespace detail

// Whether a PluginT registered on `registrar` is still alive there.
template <typename PluginT>
bool isRegisteredOn(quadro::PluginRegistrar* registrar)
{
    return detail::boundRegistrars<PluginT>().contains(registrar);
}

// Creates PluginT(registrar, args...) and hands it to `registrar`, unless a PluginT already
// lives there: a second registration binds nothing. Once the registrar drops the plugin, a
// new registration binds afresh.
template <typename PluginT, typename... Args>
void registerOnce(quadro::PluginRegistrar* registrar, Args&&... args)
{
    if (isRegisteredOn<PluginT>(registrar))
        return;
    auto registered = std::make_unique<detail::RegisteredPlugin<PluginT>>(
        registrar, std::make_unique<PluginT>(registrar, std::forward<Args>(args)...));
    detail::boundRegistrars<PluginT>().insert(registrar);
    registrar->addPlugin(std::move(registered));
}

} // namespace velplugins
