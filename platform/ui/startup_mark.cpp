#include "platform/ui/startup_mark.h"

#include "platform/ui/after_frame.h"

#include <QByteArray>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace velplat {

namespace {

bool marksWanted()
{
    static const bool wanted = qgetenv("VEL_STARTUP_MARKS") == "1";
    return wanted;
}

// Child of the widget: waits for its first paint in an exposed window.
class OnScreenWatcher : public QObject {
public:
    OnScreenWatcher(QWidget* widget, QByteArray what)
        : QObject(widget)
        , m_widget(widget)
        , m_what(std::move(what))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget || event->type() != QEvent::Paint || !onScreen())
            return false;
        m_widget->removeEventFilter(this);
        afterFrame(m_widget, [what = m_what] { markStartup(what.constData()); });
        deleteLater();
        return false;
    }

private:
    bool onScreen() const
    {
        const QWindow* handle = m_widget->window()->windowHandle();
        return m_widget->isVisible() && handle && handle->isExposed();
    }

    QWidget* m_widget;
    QByteArray m_what;
};

} // namespace

void markStartupOnScreen(QWidget* widget, const char* what)
{
    if (!marksWanted() || !widget)
        return;
    new OnScreenWatcher(widget, QByteArray(what));
    widget->update();
}

void markStartup(const char* what)
{
    if (!marksWanted())
        return;
    static QSet<QByteArray> seen;
    const QByteArray name(what);
    if (seen.contains(name))
        return;
    seen.insert(name);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long micros = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    std::fprintf(stderr, "[startup] %s %lld us\n", what, micros);
    std::fflush(stderr);
}

} // namespace velplat
