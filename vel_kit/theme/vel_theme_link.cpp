#include "vel_kit/theme/vel_theme_link.h"

#include "vel_kit/theme/vel_theme.h"

#include <QEvent>
#include <QWidget>

namespace vl {

VelThemeLink::VelThemeLink(QWidget* widget, std::function<void()> onChange)
    : QObject(widget)
    , m_widget(widget)
    , m_onChange(std::move(onChange))
{
    m_widget->installEventFilter(this);
    m_scope = VelTheme::of(m_widget);
    m_changed = connect(m_scope, &VelTheme::changed, this, [this] { m_onChange(); });
    m_destroyed = connect(m_scope, &QObject::destroyed, this, &VelThemeLink::rebind, Qt::QueuedConnection);
}

VelTheme* VelThemeLink::theme() const
{
    return VelTheme::of(m_widget);
}

bool VelThemeLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        rebind();
    return QObject::eventFilter(watched, event);
}

void VelThemeLink::rebind()
{
    VelTheme* scope = VelTheme::of(m_widget);
    if (scope == m_scope)
        return;
    QObject::disconnect(m_changed);
    QObject::disconnect(m_destroyed);
    m_scope = scope;
    m_changed = connect(m_scope, &VelTheme::changed, this, [this] { m_onChange(); });
    m_destroyed = connect(m_scope, &QObject::destroyed, this, &VelThemeLink::rebind, Qt::QueuedConnection);
    m_onChange();
}

} // namespace vl

#include "moc_vel_theme_link.cpp"
