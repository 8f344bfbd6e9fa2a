#include "plugins/permission_handler/permission_handler_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {
namespace {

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

class PermissionHandlerPlugin final : public MethodChannelPlugin {
public:
    explicit PermissionHandlerPlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/permissions"), &handle)
    {
    }
};

} // namespace

void registerPermissionHandlerPlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<PermissionHandlerPlugin>(registrar);
}

} // namespace velplugins
