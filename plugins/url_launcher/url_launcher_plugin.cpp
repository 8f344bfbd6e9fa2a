#include "plugins/url_launcher/url_launcher_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"

#include <QDesktopServices>
#include <QSet>
#include <QUrl>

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

// Registrars this plugin is bound on: a second registration there must not bind again.
QSet<quadro::PluginRegistrar*>& boundRegistrars()
{
    static QSet<quadro::PluginRegistrar*> registrars;
    return registrars;
}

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
        return result->error(QStringLiteral("bad_args"), call.method + QStringLiteral(" needs a url string"));
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return result->error(QStringLiteral("bad_args"), QStringLiteral("malformed url"));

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

class UrlLauncherPlugin final : public quadro::Plugin {
public:
    explicit UrlLauncherPlugin(quadro::PluginRegistrar* registrar)
        : m_registrar(registrar)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/url_launcher"))
    {
        m_channel.setMethodCallHandler(&handle);
    }

    ~UrlLauncherPlugin() override
    {
        m_channel.setMethodCallHandler({});
        boundRegistrars().remove(m_registrar);
    }

private:
    quadro::PluginRegistrar* m_registrar;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerUrlLauncherPlugin(quadro::PluginRegistrar* registrar)
{
    if (boundRegistrars().contains(registrar))
        return;
    boundRegistrars().insert(registrar);
    registrar->addPlugin(std::make_unique<UrlLauncherPlugin>(registrar));
}

} // namespace velplugins
