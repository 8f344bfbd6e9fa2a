#include "platform/quadro/quadro_view.h"

#include <QEvent>
#include <QMetaObject>
#include <QResizeEvent>

namespace quadro {

QuadroView::QuadroView(QWidget* parent) : QWidget(parent), m_root(new QWidget(this))
{
    m_root->setObjectName(QStringLiteral("quadro_root"));
    m_root->setGeometry(rect());
}

void QuadroView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_root->setGeometry(QRect(QPoint(0, 0), event->size()));
}

bool QuadroView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest: // the view is itself the window
        queueFramePainted();
        break;
    case QEvent::ParentChange:
    case QEvent::Show:
        watchWindow();
        break;
    default:
        break;
    }
    return handled;
}

bool QuadroView::eventFilter(QObject* watched, QEvent* event)
{
    // An opaque application page covers the view, and Qt then skips painting the view itself:
    // the window's repaint pass is what marks a frame.
    if (watched == m_watchedWindow && event->type() == QEvent::UpdateRequest)
        queueFramePainted();
    return QWidget::eventFilter(watched, event);
}

void QuadroView::watchWindow()
{
    QWidget* top = window();
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    if (top != this)
        top->installEventFilter(this);
}

void QuadroView::queueFramePainted()
{
    if (m_framePaintedQueued)
        return;
    // Children paint right after in the same pass: report on the next turn, once the whole
    // tree has painted, and once per pass.
    m_framePaintedQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_framePaintedQueued = false;
            Q_EMIT framePainted();
        },
        Qt::QueuedConnection);
}

} // namespace quadro

#include "moc_quadro_view.cpp"
