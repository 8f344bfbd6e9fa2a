#include "platform/quadro/quadro_engine.h"

#include "platform/quadro/app_entry.h"
#include "platform/quadro/engine_plugin_registrar.h"
#include "platform/quadro/font_folder_scanner.h"
#include "platform/quadro/message_bus.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/texture_registry.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QPointer>

#include <exception>

namespace quadro {

struct QuadroEngine::Private {
    explicit Private(EngineProject p, QuadroView* v) : project(std::move(p)), view(v) {}

    EngineProject project;
    QPointer<QuadroView> view;
    MessageBus bus;
    TextureRegistry textures;
    // Registration order is kept so plugins go in reverse order of arrival.
    std::vector<std::pair<QString, std::unique_ptr<EnginePluginRegistrar>>> registrars;
    // Never unloaded: the application may have registered types, handlers or statics with Qt.
    std::unique_ptr<QLibrary> library;
    QString error;
    std::vector<std::function<void()>> frameCallbacks;
    std::function<void()> shutdownHook;
    FontFolderScanner fonts{QDateTime::currentDateTime()};
    bool started = false;
    bool shutDown = false;
    bool framePending = false;
};

QuadroEngine::QuadroEngine(EngineProject project, QuadroView* view, QObject* parent)
    : QObject(parent), m_d(std::make_unique<Private>(std::move(project), view))
{
    if (view) {
        connect(view, &QuadroView::framePainted, this, [this] {
            // Paints of a hidden view come from the offscreen path, which reports itself.
            if (m_d->view && m_d->view->isVisible())
                frameDone();
        });
    }
}

QuadroEngine::~QuadroEngine()
{
    shutdown();
}

bool QuadroEngine::run()
{
    const auto fail = [this](const QString& reason) {
        m_d->error = reason;
        qWarning().noquote() << "[quadro]" << reason;
        return false;
    };
    if (m_d->started)
        return fail(QStringLiteral("The engine is already running"));
    if (m_d->shutDown)
        return fail(QStringLiteral("The engine has been shut down"));

    const QString path = EngineProject::resolve(m_d->project.aotLibraryPath);
    if (path.isEmpty())
        return fail(QStringLiteral("No application library is set in the project"));
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("Application library %1 not found").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("Application library %1 is not a file").arg(path));

    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return fail(QStringLiteral("Application library %1 could not be loaded: %2").arg(path, library->errorString()));

    const QString entryName =
        m_d->project.entrypoint.isEmpty() ? QString::fromLatin1(kDefaultEntrypoint) : m_d->project.entrypoint;
    const auto entry = reinterpret_cast<AppEntryFunction>(library->resolve(entryName.toUtf8().constData()));
    if (!entry)
        return fail(QStringLiteral("Application library %1 has no entry \"%2\"").arg(path, entryName));

    m_d->library = std::move(library);
    m_d->started = true;
    // A hidden view gets its resize event only when shown or rendered: size the root now so
    // the application builds into the final size.
    if (QuadroView* view = m_d->view)
        view->rootWidget()->setGeometry(QRect(QPoint(0, 0), view->size()));
    try {
        entry(this, &m_d->project.entrypointArguments);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("The entry \"%1\" of %2 failed: %3").arg(entryName, path, QString::fromUtf8(e.what())));
    } catch (...) {
        return fail(QStringLiteral("The entry \"%1\" of %2 failed with an unknown exception").arg(entryName, path));
    }
    qInfo().noquote() << "[quadro] application started from" << path;
    // The first frame, so a hidden window learns that the application has drawn.
    scheduleFrame();
    return true;
}

QString QuadroEngine::errorString() const
{
    return m_d->error;
}

const EngineProject& QuadroEngine::project() const
{
    return m_d->project;
}

PluginRegistrar* QuadroEngine::registrarForPlugin(const QString& pluginName)
{
    for (const auto& [name, registrar] : m_d->registrars) {
        if (name == pluginName)
            return registrar.get();
    }
    m_d->registrars.emplace_back(pluginName, std::make_unique<EnginePluginRegistrar>(platformMessenger(), &m_d->textures,
                                                                                     m_d->view.data()));
    return m_d->registrars.back().second.get();
}

BinaryMessenger* QuadroEngine::platformMessenger()
{
    return m_d->bus.platformMessenger();
}

int QuadroEngine::reloadSystemFonts()
{
    return m_d->fonts.addNewFonts();
}

void QuadroEngine::setExtraFontFolders(const QStringList& folders)
{
    m_d->fonts.setExtraFolders(folders);
}

void QuadroEngine::shutdown()
{
    if (m_d->shutDown)
        return;
    m_d->shutDown = true;
    if (auto hook = std::exchange(m_d->shutdownHook, {})) {
        try {
            hook();
        } catch (const std::exception& e) {
            qWarning().noquote() << "[quadro] the application's shutdown hook failed:" << e.what();
        }
    }
    // The application's widgets go before the plugins and channels they may still use.
    if (QWidget* root = rootWidget()) {
        while (!root->children().isEmpty())
            delete root->children().constFirst();
    }
    m_d->frameCallbacks.clear();
    while (!m_d->registrars.empty())
        m_d->registrars.pop_back();
    m_d->textures.clear();
    m_d->bus.clearHandlers();
}

BinaryMessenger* QuadroEngine::messenger()
{
    return m_d->bus.applicationMessenger();
}

TextureRegistrar* QuadroEngine::textureRegistrar()
{
    return &m_d->textures;
}

QWidget* QuadroEngine::rootWidget()
{
    return m_d->view ? m_d->view->rootWidget() : nullptr;
}

QString QuadroEngine::assetsPath() const
{
    return EngineProject::resolve(m_d->project.assetsPath);
}

void QuadroEngine::scheduleFrame()
{
    if (m_d->framePending || m_d->shutDown)
        return;
    m_d->framePending = true;
    // Decided on the next turn: the window may be shown or hidden in the meantime.
    QMetaObject::invokeMethod(this, [this] { renderFrame(); }, Qt::QueuedConnection);
}

void QuadroEngine::addNextFrameCallback(std::function<void()> callback)
{
    if (!callback || m_d->shutDown)
        return;
    m_d->frameCallbacks.push_back(std::move(callback));
    // A frame is on its way, so the callback is not left waiting for a repaint that may
    // never come while the window is hidden.
    scheduleFrame();
}

void QuadroEngine::setShutdownHook(std::function<void()> hook)
{
    m_d->shutdownHook = std::move(hook);
}

void QuadroEngine::renderFrame()
{
    if (m_d->shutDown)
        return;
    QuadroView* view = m_d->view;
    if (view && view->isVisible()) {
        // A real paint follows; framePainted reports the frame.
        view->update();
        return;
    }
    // Hidden (the host waits for the first frame before showing the window): render the
    // widget tree offscreen, which polishes, lays out and paints it.
    if (view && !view->size().isEmpty())
        view->grab();
    frameDone();
}

void QuadroEngine::frameDone()
{
    m_d->framePending = false;
    std::vector<std::function<void()>> callbacks = std::exchange(m_d->frameCallbacks, {});
    QPointer<QuadroEngine> guard(this);
    Q_EMIT frameRendered();
    for (auto& callback : callbacks) {
        if (!guard)
            return;
        try {
            callback();
        } catch (const std::exception& e) {
            qWarning().noquote() << "[quadro] a next-frame callback failed:" << e.what();
        }
    }
}

} // namespace quadro

#include "moc_quadro_engine.cpp"
