#pragma once
// Creates and owns the engine and its view for the host program.

#include "platform/quadro/engine_project.h"

#include <QString>

#include <memory>
#include <optional>

class QEvent;

namespace quadro {

class QuadroEngine;
class QuadroView;

class QuadroViewController {
public:
    // Creates the engine (loads the application library and runs its entry) and a view of
    // `width` by `height` physical pixels. On failure engine() or view() is null and
    // errorString() says why.
    QuadroViewController(int width, int height, const EngineProject& project);
    // Shuts the engine down (the application's widgets go first), then the view.
    ~QuadroViewController();

    QuadroEngine* engine() const;
    QuadroView* view() const;
    QString errorString() const;

    // Schedules a frame even if the application asked for none.
    void forceRedraw();

    // Top-level window events reach the engine first: a value means the engine handled the
    // event and that is the answer to give.
    std::optional<bool> handleTopLevelWindowEvent(QEvent* event);

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};

} // namespace quadro
