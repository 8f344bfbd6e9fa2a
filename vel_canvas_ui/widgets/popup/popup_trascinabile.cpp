#include "vel_canvas_ui/widgets/popup/popup_trascinabile.h"

#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velui {

PopupTrascinabile::PopupTrascinabile(const QString& id, QPoint initialPosition, QSize size, QWidget* child,
                                     QWidget* parent, int headerHeight)
    : QWidget(parent)
    , m_initial(initialPosition)
    , m_size(size)
    , m_headerHeight(headerHeight)
    , m_position(PopupSpostabile::posizioneRicordata())
{
    setObjectName(QStringLiteral("popup-trascinabile-") + id);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    if (parent)
        parent->installEventFilter(this);
    // Presses reach the content first; the band's drag is read on the way, wherever it lands.
    qApp->installEventFilter(this);
    place();
}

PopupTrascinabile::~PopupTrascinabile()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void PopupTrascinabile::place()
{
    QPoint at = m_initial;
    if (m_position && parentWidget())
        at = PopupSpostabile::dentro(*m_position, m_size, parentWidget()->size());
    setGeometry(QRect(at, m_size));
}

bool PopupTrascinabile::isMine(const QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget == this || isAncestorOf(widget);
}

bool PopupTrascinabile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (!isMine(watched))
            break;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint local = mapFromGlobal(press->globalPosition().toPoint());
        if (press->button() == Qt::LeftButton && local.y() >= 0 && local.y() < m_headerHeight && !m_lastGlobal) {
            m_lastGlobal = press->globalPosition().toPoint();
            m_moved = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_lastGlobal || !isMine(watched))
            break;
        const auto* spostamento = static_cast<QMouseEvent*>(event);
        const QPoint now = spostamento->globalPosition().toPoint();
        const QPoint movement = now - *m_lastGlobal;
        m_lastGlobal = now;
        if (movement.isNull())
            return true;
        m_moved = true;
        const QPoint from = m_position.value_or(m_initial);
        const QSize screen = parentWidget() ? parentWidget()->size() : m_size;
        m_position = PopupSpostabile::dentro(from + movement, m_size, screen);
        move(*m_position);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_lastGlobal || !isMine(watched))
            break;
        m_lastGlobal.reset();
        if (std::exchange(m_moved, false) && m_position)
            PopupSpostabile::ricordaPosizione(*m_position);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace velui

#include "moc_popup_trascinabile.cpp"
