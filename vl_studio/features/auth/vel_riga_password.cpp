#include "vl_studio/features/auth/vel_riga_password.h"

#include "vl_studio/core/auth/password_forte.h"
#include "vel_kit/theme/vel_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vl::auth {

VelRigaPassword::VelRigaPassword(QLineEdit* field, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_spunta(new QLabel(QStringLiteral("\u2713"), this))
    , m_testo(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_spunta, 0, Qt::AlignTop);
    row->addWidget(m_testo, 1);
    m_testo->setObjectName(QStringLiteral("riga_password"));
    m_testo->setWordWrap(true);
    QFont font = m_testo->font();
    font.setPixelSize(12);
    m_testo->setFont(font);
    m_spunta->setFont(font);
    connect(m_field, &QLineEdit::textChanged, this, &VelRigaPassword::refresh);
    refresh();
}

bool VelRigaPassword::spunta() const
{
    return !m_spunta->isHidden();
}

void VelRigaPassword::refresh()
{
    const QString password = m_field->text();
    const QString muted = QColor::fromRgba(velTextMuted(this)).name();
    m_spunta->setStyleSheet(QStringLiteral("color: %1;").arg(muted));
    m_testo->setStyleSheet(QStringLiteral("color: %1;").arg(muted));
    m_spunta->setHidden(password.isEmpty() || !passwordForte(password));
    m_testo->setText(testoPassword(password));
}

} // namespace vl::auth

#include "moc_vel_riga_password.cpp"
