#include "platform/quadro/quadro_view_controller.h"

#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cmath>

namespace quadro {

struct QuadroViewController::Private {
    // The host may reparent the view into its window, which then owns it.
    QPointer<QuadroView> view;
    std::unique_ptr<QuadroEngine> engine;
    QString error;
};

QuadroViewController::QuadroViewController(int width, int height, const EngineProject& project)
    : m_d(std::make_unique<Private>())
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    auto* view = new QuadroView;
    view->resize(int(std::lround(width / ratio)), int(std::lround(height / ratio)));

    auto engine = std::make_unique<QuadroEngine>(project, view);
    if (!engine->run()) {
        m_d->error = engine->errorString();
        engine.reset(); // drops whatever the application built before failing
        delete view;
        return;
    }
    m_d->view = view;
    m_d->engine = std::move(engine);
}

QuadroViewController::~QuadroViewController()
{
    if (m_d->engine)
        m_d->engine->shutdown();
    m_d->engine.reset();
    delete m_d->view.data();
}

QuadroEngine* QuadroViewController::engine() const
{
    return m_d->engine.get();
}

QuadroView* QuadroViewController::view() const
{
    return m_d->view.data();
}

QString QuadroViewController::errorString() const
{
    return m_d->error;
}

void QuadroViewController::forceRedraw()
{
    if (m_d->engine)
        m_d->engine->scheduleFrame();
}

std::optional<bool> QuadroViewController::handleTopLevelWindowEvent(QEvent* event)
{
    // The hook through which the engine sees the top-level window's events before the host
    // handles them. No event needs the engine's answer yet, so the host always goes on.
    Q_UNUSED(event);
    return std::nullopt;
}

} // namespace quadro
