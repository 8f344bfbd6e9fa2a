#include "plugins/file_selector/file_selector_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"
#include "plugins/plugin_support/plugin_support.h"

#include <QFileDialog>

namespace velplugins {
namespace {

enum class Kind { OpenFile, OpenFiles, SavePath, DirectoryPath };

std::optional<Kind> kindOf(const QString& method)
{
    if (method == QLatin1String("openFile"))
        return Kind::OpenFile;
    if (method == QLatin1String("openFiles"))
        return Kind::OpenFiles;
    if (method == QLatin1String("getSavePath"))
        return Kind::SavePath;
    if (method == QLatin1String("getDirectoryPath"))
        return Kind::DirectoryPath;
    return std::nullopt;
}

struct DialogRequest {
    Kind kind = Kind::OpenFile;
    QStringList nameFilters;
    QString initialDirectory;
    QString suggestedName;
    QString confirmButtonText;
};

// Reads an optional string argument; false when present with another type.
bool readOptionalString(const quadro::EncodableValue& arguments, const char* key, QString& out)
{
    const auto* value = argument(arguments, key);
    if (!value || value->isNull())
        return true;
    const auto* text = value->getIf<QString>();
    if (!text)
        return false;
    out = *text;
    return true;
}

// "Images (*.png *.jpg)" from {label: "Images", extensions: ["png", ".jpg"]}; an empty
// message means the group is well formed.
QString nameFilterOf(const quadro::EncodableValue& group, QString& filter)
{
    if (!group.getIf<quadro::EncodableMap>())
        return QStringLiteral("every accepted type group must be a map");
    QString label;
    if (!readOptionalString(group, "label", label))
        return QStringLiteral("a type group's label must be a string");
    QStringList patterns;
    if (const auto* value = argument(group, "extensions"); value && !value->isNull()) {
        const auto* extensions = value->getIf<quadro::EncodableList>();
        if (!extensions)
            return QStringLiteral("a type group's extensions must be a list");
        for (const auto& item : *extensions) {
            const auto* extension = item.getIf<QString>();
            if (!extension || extension->isEmpty())
                return QStringLiteral("every extension must be a non-empty string");
            QString bare = *extension;
            while (bare.startsWith(QLatin1Char('.')))
                bare.remove(0, 1);
            patterns.append(QStringLiteral("*.") + bare);
        }
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    if (label.isEmpty())
        label = patterns.join(QLatin1Char(' '));
    filter = QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    return {};
}

// An empty message means `request` was filled.
QString parseRequest(const quadro::EncodableValue& arguments, DialogRequest& request)
{
    if (!arguments.isNull() && !arguments.getIf<quadro::EncodableMap>())
        return QStringLiteral("arguments must be a map");
    if (!readOptionalString(arguments, "initialDirectory", request.initialDirectory)
        || !readOptionalString(arguments, "suggestedName", request.suggestedName)
        || !readOptionalString(arguments, "confirmButtonText", request.confirmButtonText))
        return QStringLiteral("initialDirectory, suggestedName and confirmButtonText must be strings");
    if (const auto* value = argument(arguments, "acceptedTypeGroups"); value && !value->isNull()) {
        const auto* groups = value->getIf<quadro::EncodableList>();
        if (!groups)
            return QStringLiteral("acceptedTypeGroups must be a list");
        for (const auto& group : *groups) {
            QString filter;
            if (QString message = nameFilterOf(group, filter); !message.isEmpty())
                return message;
            request.nameFilters.append(filter);
        }
    }
    return {};
}

class FileSelectorPlugin final {
public:
    FileSelectorPlugin(quadro::PluginRegistrar* registrar, FileSelectorOptions options)
        : m_registrar(registrar)
        , m_options(options)
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/file_selector"))
    {
        m_channel.setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
            handle(call, std::move(result));
        });
    }

    ~FileSelectorPlugin()
    {
        m_channel.setMethodCallHandler({});
        // Dialogs still open answer nothing more; their callers get "not implemented".
        for (const QPointer<QFileDialog>& dialog : std::as_const(m_dialogs))
            delete dialog.data();
    }

private:
    void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
    {
        const std::optional<Kind> kind = kindOf(call.method);
        if (!kind)
            return result->notImplemented();
        DialogRequest request;
        request.kind = *kind;
        if (const QString message = parseRequest(call.arguments, request); !message.isEmpty())
            return badArgs(*result, message);
        open(request, std::move(result));
    }

    void open(const DialogRequest& request, std::unique_ptr<quadro::MethodResult> result)
    {
        auto* dialog = new QFileDialog(m_registrar->view());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setObjectName(QStringLiteral("vl_file_selector_dialog"));
        if (!m_options.nativeDialogs)
            dialog->setOption(QFileDialog::DontUseNativeDialog);
        switch (request.kind) {
        case Kind::OpenFile:
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case Kind::OpenFiles:
            dialog->setFileMode(QFileDialog::ExistingFiles);
            break;
        case Kind::SavePath:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            break;
        case Kind::DirectoryPath:
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (!request.nameFilters.isEmpty() && request.kind != Kind::DirectoryPath)
            dialog->setNameFilters(request.nameFilters);
        if (!request.initialDirectory.isEmpty())
            dialog->setDirectory(request.initialDirectory);
        if (!request.suggestedName.isEmpty())
            dialog->selectFile(request.suggestedName);
        if (!request.confirmButtonText.isEmpty())
            dialog->setLabelText(QFileDialog::Accept, request.confirmButtonText);

        // std::function needs a copyable callable: the result is shared with the slot.
        std::shared_ptr<quadro::MethodResult> shared(std::move(result));
        const Kind kind = request.kind;
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, shared, kind](int code) {
            const QStringList files = code == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
            if (files.isEmpty())
                return shared->success();
            if (kind != Kind::OpenFiles)
                return shared->success(files.first());
            quadro::EncodableList paths;
            for (const QString& file : files)
                paths.emplace_back(file);
            shared->success(paths);
        });
        m_dialogs.removeAll(QPointer<QFileDialog>());
        m_dialogs.append(dialog);
        dialog->open();
    }

    quadro::PluginRegistrar* m_registrar;
    FileSelectorOptions m_options;
    quadro::MethodChannel m_channel;
    QList<QPointer<QFileDialog>> m_dialogs;
};

} // namespace

void registerFileSelectorPlugin(quadro::PluginRegistrar* registrar, FileSelectorOptions options)
{
    registerOnce<FileSelectorPlugin>(registrar, options);
}

} // namespace velplugins
