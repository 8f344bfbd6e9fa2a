#include "plugins/url_launcher/url_launcher_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

#include <QDesktopServices>
#include <QSet>
#include <QUrl>

namespace velplugins {
namespace {

bool isLaunchableScheme(const QString& scheme)
{
    static const QSet<QString> schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto"),
                                       QStringLiteral("tel"), QStringLiteral("file")};
    return schemes.contains(scheme.toLower());
}

void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    const bool launch = call.method == QLatin1String("launch");
    if (!launch && call.method != QLatin1String("canLaunch"))
        return result->notImplemented();

    const auto* value = argument(call.arguments, "url");
    const auto* text = value ? value->getIf<QString>() : nullptr;
    if (!text)
        return badArgs(*result, call.method + QStringLiteral(" needs a url string"));
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return badArgs(*result, QStringLiteral("malformed url"));

    if (!isLaunchableScheme(url.scheme())) {
        // The scheme only: the rest of the address may carry personal data.
        if (launch)
            qInfo().noquote() << "[url_launcher] refused to open an address with scheme" << url.scheme();
        return result->success(false);
    }
    if (!launch)
        return result->success(true);
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        qInfo().noquote() << "[url_launcher] the system did not open an address with scheme" << url.scheme();
    result->success(opened);
}

class UrlLauncherPlugin final : public MethodChannelPlugin {
public:
    explicit UrlLauncherPlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/url_launcher"), &handle)
    {
    }
};

} // namespace

void registerUrlLauncherPlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<UrlLauncherPlugin>(registrar);
}

} // namespace velplugins
