#include "vl_studio/shared/page/vel_window_watch.h"

#include <QEvent>
#include <QWidget>

namespace vl {

VelWindowWatch::VelWindowWatch(QWidget* widget, std::function<void()> onChange)
    : QObject(widget)
    , m_widget(widget)
    , m_onChange(std::move(onChange))
{
    m_widget->installEventFilter(this);
    rebind();
}

void VelWindowWatch::rebind()
{
    QWidget* window = m_widget->window();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window && m_window != m_widget)
        m_window->installEventFilter(this);
}

bool VelWindowWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        const QWidget* before = m_window;
        rebind();
        if (before != m_window || event->type() == QEvent::Show)
            m_onChange();
    } else if (watched == m_window && watched != m_widget && event->type() == QEvent::Resize) {
        m_onChange();
    }
    return false;
}

} // namespace vl

#include "moc_vel_window_watch.cpp"
