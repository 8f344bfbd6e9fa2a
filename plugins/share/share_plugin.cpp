#include "plugins/share/share_plugin.h"

#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace velplugins {
namespace {

// The deepest folder holding every one of `files` (absolute, clean paths).
QString commonFolder(const QStringList& files)
{
    QStringList common = QFileInfo(files.first()).absolutePath().split(QLatin1Char('/'));
    for (const QString& file : files) {
        const QStringList parts = QFileInfo(file).absolutePath().split(QLatin1Char('/'));
        qsizetype shared = 0;
        while (shared < common.size() && shared < parts.size() && common[shared] == parts[shared])
            ++shared;
        common = common.mid(0, shared);
    }
    const QString folder = common.join(QLatin1Char('/'));
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

void shareFiles(const quadro::EncodableValue& arguments, quadro::MethodResult& result)
{
    const auto* value = argument(arguments, "paths");
    const auto* list = value ? value->getIf<quadro::EncodableList>() : nullptr;
    if (!list || list->empty())
        return badArgs(result, QStringLiteral("shareFiles needs a non-empty list of paths"));
    QStringList files;
    for (const auto& item : *list) {
        const auto* path = item.getIf<QString>();
        if (!path || path->isEmpty())
            return badArgs(result, QStringLiteral("every path must be a non-empty string"));
        const QFileInfo info(*path);
        if (!info.isFile())
            return result.error(QStringLiteral("file_not_found"), QStringLiteral("no file to share at %1").arg(info.fileName()));
        files.append(QDir::cleanPath(info.absoluteFilePath()));
    }
    // "text" and "subject" have no place to go: the system opens files, it does not compose.
    const QString target = files.size() == 1 ? files.first() : commonFolder(files);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target))) {
        qInfo() << "[share] the system did not open the shared file(s)";
        return result.error(QStringLiteral("unavailable"), QStringLiteral("the system could not open the file"));
    }
    result.success(QStringLiteral("success"));
}

void shareText(const quadro::EncodableValue& arguments, quadro::MethodResult& result)
{
    const auto* value = argument(arguments, "text");
    const auto* text = value ? value->getIf<QString>() : nullptr;
    if (!text)
        return badArgs(result, QStringLiteral("shareText needs a text string"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return result.error(QStringLiteral("unavailable"), QStringLiteral("no clipboard on this system"));
    clipboard->setText(*text);
    result.success(QStringLiteral("clipboard"));
}

void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    if (call.method == QLatin1String("shareFiles"))
        shareFiles(call.arguments, *result);
    else if (call.method == QLatin1String("shareText"))
        shareText(call.arguments, *result);
    else
        result->notImplemented();
}

class SharePlugin final : public MethodChannelPlugin {
public:
    explicit SharePlugin(quadro::PluginRegistrar* registrar)
        : MethodChannelPlugin(registrar, QStringLiteral("vl_studio/share"), &handle)
    {
    }
};

} // namespace

void registerSharePlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<SharePlugin>(registrar);
}

} // namespace velplugins
