#include "plugins/permission_handler/permission_handler_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"

#include <QSet>

namespace velplugins {
namespace {

const quadro::EncodableValue* argument(const quadro::EncodableValue& arguments, const char* key)
{
    const auto* map = arguments.getIf<quadro::EncodableMap>();
    if (!map)
        return nullptr;
    const auto it = map->find(quadro::EncodableValue(QString::fromLatin1(key)));
    return it == map->end() ? nullptr : &it->second;
}

void badArgs(quadro::MethodResult& result, const QString& message)
{
    result.error(QStringLiteral("bad_args"), message);
}

// Registrars this plugin is bound on: a second registration there must not bind again.
QSet<quadro::PluginRegistrar*>& boundRegistrars()
{
    static QSet<quadro::PluginRegistrar*> registrars;
    return registrars;
}

const QString kGranted = QStringLiteral("granted");

void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    const QString& method = call.method;
    if (method == QLatin1String("checkPermissionStatus")) {
        const auto* permission = argument(call.arguments, "permission");
        if (!permission || !permission->getIf<QString>() || permission->getIf<QString>()->isEmpty())
            return badArgs(*result, QStringLiteral("checkPermissionStatus needs a permission name"));
        result->success(kGranted);
    } else if (method == QLatin1String("requestPermissions")) {
        const auto* list = argument(call.arguments, "permissions");
        const auto* permissions = list ? list->getIf<quadro::EncodableList>() : nullptr;
        if (!permissions)
            return badArgs(*result, QStringLiteral("requestPermissions needs a list of permission names"));
        quadro::EncodableMap statuses;
        for (const auto& permission : *permissions) {
            const auto* name = permission.getIf<QString>();
            if (!name || name->isEmpty())
                return badArgs(*result, QStringLiteral("every permission must be a non-empty name"));
            statuses[*name] = kGranted;
        }
        result->success(statuses);
    } else if (method == QLatin1String("shouldShowRequestPermissionRationale")) {
        result->success(false);
    } else if (method == QLatin1String("openAppSettings")) {
        // A desktop has no per-application permission page to open.
        result->success(false);
    } else {
        result->notImplemented();
    }
}

class PermissionHandlerPlugin final : public quadro::Plugin {
public:
    explicit PermissionHandlerPlugin(quadro::PluginRegistrar* registrar)
        : m_registrar(registrar)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/permissions"))
    {
        m_channel.setMethodCallHandler(&handle);
    }

    ~PermissionHandlerPlugin() override
    {
        m_channel.setMethodCallHandler({});
        boundRegistrars().remove(m_registrar);
    }

private:
    quadro::PluginRegistrar* m_registrar;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerPermissionHandlerPlugin(quadro::PluginRegistrar* registrar)
{
    if (boundRegistrars().contains(registrar))
        return;
    boundRegistrars().insert(registrar);
    registrar->addPlugin(std::make_unique<PermissionHandlerPlugin>(registrar));
}

} // namespace velplugins
