#include "host/quadro_window.h"

#include "host/plugin_registrant.h"

#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"
#include "platform/ui/startup_mark.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QStandardPaths>

namespace velhost {

QuadroWindow::QuadroWindow(quadro::EngineProject project)
    : m_project(std::move(project))
{
}

QuadroWindow::~QuadroWindow()
{
    destroyWindow();
}

bool QuadroWindow::onWindowCreated()
{
    if (!Win32Window::onWindowCreated())
        return false;

    const QRect area = clientArea();
    const qreal ratio = devicePixelRatioF();
    m_controller = std::make_unique<quadro::QuadroViewController>(
        int(area.width() * ratio), int(area.height() * ratio), m_project);
    velplat::markStartup("application entry returned");
    if (!m_controller->engine() || !m_controller->view()) {
        m_error = m_controller->errorString();
        qWarning().noquote() << "[host] the engine could not start:" << m_error;
        m_controller.reset();
        return false;
    }

    quadro::QuadroEngine* engine = m_controller->engine();
    registerNativePlugins([engine](const QString& name) { return engine->registrarForPlugin(name); });
    embedContent(m_controller->view());

    // The window stays hidden until the engine has something to show.
    QPointer<QuadroWindow> guard(this);
    engine->addNextFrameCallback([guard] {
        if (!guard)
            return;
        guard->showWindow();
        // The first frame the engine reports from the shown window.
        auto shown = std::make_shared<QMetaObject::Connection>();
        *shown = connect(guard->m_controller->engine(), &quadro::QuadroEngine::frameRendered, guard, [shown] {
            QObject::disconnect(*shown);
            velplat::markStartup("window shown");
        });
    });
    m_controller->forceRedraw();
    watchSystemFonts();
    return true;
}

void QuadroWindow::onWindowDestroyed()
{
    delete m_fontWatcher;
    m_fontWatcher = nullptr;
    // Releases the engine (and the application's widgets) before the event loop ends.
    m_controller.reset();
    Win32Window::onWindowDestroyed();
}

bool QuadroWindow::handleWindowEvent(QEvent* event)
{
    if (m_controller) {
        if (const std::optional<bool> handled = m_controller->handleTopLevelWindowEvent(event))
            return *handled;
    }
    return Win32Window::handleWindowEvent(event);
}

void QuadroWindow::watchSystemFonts()
{
    // Linux sends no message when fonts are installed: watch the font folders instead, so a
    // font added while the program runs reaches the application without a restart.
    m_fontWatcher = new QFileSystemWatcher(this);
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QDir::homePath() + QStringLiteral("/.local/share/fonts") << QStringLiteral("/usr/share/fonts")
            << QStringLiteral("/usr/local/share/fonts");
    folders.removeDuplicates();
    for (const QString& folder : folders) {
        if (QDir(folder).exists())
            m_fontWatcher->addPath(folder);
    }
    connect(m_fontWatcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (m_controller && m_controller->engine())
            m_controller->engine()->reloadSystemFonts();
    });
}

} // namespace velhost

#include "moc_quadro_window.cpp"
