#include "vl_studio/shared/panels/vel_panel_titolo.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>

namespace vl {

VelPanelTitolo::VelPanelTitolo(const QString& title, int bottomGap, QWidget* parent)
    : QWidget(parent)
    , m_title(new VelTesto(title, {17, 700, -0.2}, velTextPrimary))
    , m_close(new VelTastoChiudi)
{
    setObjectName(QStringLiteral("vel_panel_titolo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, bottomGap);
    row->setSpacing(8);
    // The title takes only what the close button leaves: a long one wraps.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setAccessibleName(title);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignTop);
}

void VelPanelTitolo::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

QString VelPanelTitolo::title() const
{
    return m_title->text();
}

} // namespace vl

#include "moc_vel_panel_titolo.cpp"
