#pragma once
// The main window: once its window exists it starts the engine with the application, registers
// the native plugins, embeds the engine's view and shows itself at the engine's first frame.

#include "host/win32_window.h"

#include "platform/quadro/engine_project.h"

#include <memory>

class QFileSystemWatcher;

namespace quadro {
class QuadroViewController;
}

namespace velhost {

class QuadroWindow final : public Win32Window {
    Q_OBJECT
public:
    explicit QuadroWindow(quadro::EngineProject project);
    ~QuadroWindow() override;

    // Null until the window is created and again after it is destroyed.
    quadro::QuadroViewController* controller() const { return m_controller.get(); }
    // Why the engine or its view could not be created.
    QString errorString() const { return m_error; }

protected:
    bool onWindowCreated() override;
    void onWindowDestroyed() override;
    bool handleWindowEvent(QEvent* event) override;

private:
    void watchSystemFonts();

    quadro::EngineProject m_project;
    std::unique_ptr<quadro::QuadroViewController> m_controller;
    QFileSystemWatcher* m_fontWatcher = nullptr;
    QString m_error;
};

} // namespace velhost
