#include "vel_canvas_ui/features/design/zone/zona_coperta.h"

#include "vel_canvas_ui/features/design/zone/zone_coperte.h"

#include <QVBoxLayout>

namespace velui {

ZonaCoperta::ZonaCoperta(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("zonaCoperta"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ZoneCoperte::registra(this);
    setChild(child);
}

ZonaCoperta::~ZonaCoperta()
{
    ZoneCoperte::cancella(this);
}

void ZonaCoperta::setChild(QWidget* child)
{
    if (child == m_child)
        return;
    delete m_child;
    m_child = child;
    if (m_child)
        layout()->addWidget(m_child);
}

} // namespace velui

#include "moc_zona_coperta.cpp"
