#pragma once
// The engine as the application sees it: handed to the application's entry.

#include "platform/quadro/binary_messenger.h"
#include "platform/quadro/texture_registrar.h"

#include <QString>

#include <functional>

class QWidget;

namespace quadro {

class Engine {
public:
    virtual ~Engine() = default;

    // The application's end of the message bus (plugins hold the other end).
    virtual BinaryMessenger* messenger() = 0;
    virtual TextureRegistrar* textureRegistrar() = 0;

    // The widget the application builds its interface into; it fills the view.
    virtual QWidget* rootWidget() = 0;

    // Absolute path of the asset folder.
    virtual QString assetsPath() const = 0;

    // Asks for a frame: the view repaints (offscreen while the window is still hidden).
    virtual void scheduleFrame() = 0;
    // Runs `callback` once on the main thread after the next frame has been rendered.
    virtual void addNextFrameCallback(std::function<void()> callback) = 0;

    // Called by the engine before it shuts down, while the root widget still exists.
    virtual void setShutdownHook(std::function<void()> hook) = 0;
};

} // namespace quadro
