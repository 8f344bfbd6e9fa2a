#include "vl_studio/shared/panels/vel_campo_con_etichetta.h"

#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QVBoxLayout>

namespace vl {

VelCampoConEtichetta::VelCampoConEtichetta(const QString& label, QWidget* input, const QString& hint, QWidget* parent)
    : QWidget(parent)
    , m_label(new VelTesto(label, {13, 600}, velTextSecondary))
    , m_input(input)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_label);
    if (m_input) {
        if (m_input->accessibleName().isEmpty())
            m_input->setAccessibleName(label);
        column->addWidget(m_input);
    }
    if (!hint.isEmpty()) {
        m_hint = new VelTesto(hint, {13, 400, 0, 1.35}, velTextMuted);
        column->addWidget(m_hint);
    }
}

} // namespace vl

#include "moc_vel_campo_con_etichetta.cpp"
