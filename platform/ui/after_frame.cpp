#include "platform/ui/after_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace velplat {

namespace {

void runOnNextTurn(QWidget* widget, std::function<void()> fn)
{
    // The application is the context so the call survives this helper; the guard drops it
    // when the widget died in between.
    QTimer::singleShot(0, QCoreApplication::instance(), [guard = QPointer<QWidget>(widget), fn = std::move(fn)]() {
        if (guard)
            fn();
    });
}

// Lives as a child of the widget, so it dies with it; watches the widget's own paint and the
// window's repaint pass (a fully covered widget gets no paint event of its own).
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget* widget, std::function<void()> fn)
        : QObject(widget)
        , m_widget(widget)
        , m_window(widget->window())
        , m_fn(std::move(fn))
    {
        m_widget->installEventFilter(this);
        if (m_window != m_widget)
            m_window->installEventFilter(this);
        m_widget->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_fired)
            return false;
        const bool painted = watched == m_widget && event->type() == QEvent::Paint;
        const bool windowRepainted = watched == m_window && event->type() == QEvent::UpdateRequest && windowExposed();
        if (painted || windowRepainted) {
            m_fired = true;
            m_widget->removeEventFilter(this);
            if (m_window)
                m_window->removeEventFilter(this);
            // Queued behind the paint being delivered now.
            runOnNextTurn(m_widget, std::move(m_fn));
            deleteLater();
        }
        return false;
    }

private:
    bool windowExposed() const
    {
        const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        return handle && handle->isExposed();
    }

    QWidget* m_widget;
    QPointer<QWidget> m_window;
    std::function<void()> m_fn;
    bool m_fired = false;
};

} // namespace

void afterFrame(QWidget* widget, std::function<void()> fn)
{
    if (!widget || !fn)
        return;
    if (!widget->isVisible()) {
        runOnNextTurn(widget, std::move(fn));
        return;
    }
    new FrameWatcher(widget, std::move(fn));
}

} // namespace velplat
