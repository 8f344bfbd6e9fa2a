#pragma once
// The in-process engine: loads the application library, runs its entry into the view's root
// widget, and serves the message bus, the plugin registrars, textures and the frame clock.

#include "platform/quadro/engine.h"
#include "platform/quadro/engine_project.h"
#include "platform/quadro/plugin_registrar.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace quadro {

class QuadroView;

class QuadroEngine final : public QObject, public Engine {
    Q_OBJECT
public:
    QuadroEngine(EngineProject project, QuadroView* view, QObject* parent = nullptr);
    ~QuadroEngine() override;

    // Loads the library and runs its entry; false (with errorString()) when the library is
    // missing, is not a library, or lacks the entry.
    bool run();
    QString errorString() const;
    const EngineProject& project() const;

    // The registrar a plugin binds through, one per registration name.
    PluginRegistrar* registrarForPlugin(const QString& pluginName);
    // The native end of the message bus.
    BinaryMessenger* platformMessenger();

    // Picks up fonts added to the system's font folders since start (new files become
    // available to the application without a restart).
    int reloadSystemFonts();
    // Folders scanned by reloadSystemFonts() besides the system's font folders.
    void setExtraFontFolders(const QStringList& folders);

    // Runs the application's shutdown hook, drops its widgets and plugins; idempotent.
    void shutdown();

    // Engine
    BinaryMessenger* messenger() override;
    TextureRegistrar* textureRegistrar() override;
    QWidget* rootWidget() override;
    QString assetsPath() const override;
    void scheduleFrame() override;
    void addNextFrameCallback(std::function<void()> callback) override;
    void setShutdownHook(std::function<void()> hook) override;

Q_SIGNALS:
    // Emitted after each rendered frame.
    void frameRendered();

private:
    void renderFrame();
    void frameDone();

    struct Private;
    std::unique_ptr<Private> m_d;
};

} // namespace quadro
