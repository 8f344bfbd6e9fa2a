#include "vl_studio/shared/panels/vel_popup_cornice.h"

#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/panels/vel_segui_altezza.h"

#include <QVBoxLayout>

namespace vl {

VelPopupCornice::VelPopupCornice(const QString& title, QWidget* body, QMargins bodyInsets, QWidget* parent)
    : QWidget(parent)
    , m_title(new VelPanelTitolo(title, 0))
    , m_body(body)
{
    setObjectName(QStringLiteral("vel_popup_cornice"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget;
    auto* headLayout = new QVBoxLayout(head);
    headLayout->setContentsMargins(20, 16, 12, 8);
    headLayout->addWidget(m_title);
    column->addWidget(head);
    auto* inset = new QWidget;
    auto* insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(bodyInsets);
    if (m_body)
        insetLayout->addWidget(m_body);
    auto* scroll = new VelCorpoScorrevole(inset);
    m_scroll = scroll;
    velSeguiAltezza(scroll);
    column->addWidget(scroll, 1);
}

} // namespace vl

#include "moc_vel_popup_cornice.cpp"
