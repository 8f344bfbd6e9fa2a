#include "vl_studio/shared/forms/vel_form_group.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kSide = 16;

} // namespace

VelFormGroup::VelFormGroup(const QList<QWidget*>& children, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_form_gruppo"));
    // One pixel inside the outline; one pixel between rows for the divider.
    m_column->setContentsMargins(kSide + 1, 1, kSide + 1, 1);
    m_column->setSpacing(1);
    for (QWidget* child : children)
        addRow(child);
}

void VelFormGroup::addRow(QWidget* row)
{
    m_rows.append(row);
    m_column->addWidget(row);
}

QRect VelFormGroup::cardRect() const
{
    return rect().adjusted(kSide, 0, -kSide, 0);
}

int VelFormGroup::dividerIndent() const
{
    return m_theme->theme()->data().nuovo() ? 44 : 42;
}

QList<QRect> VelFormGroup::dividers() const
{
    QList<QRect> lines;
    const QRect card = cardRect();
    const QWidget* previous = nullptr;
    for (const QWidget* row : m_rows) {
        if (row->isHidden())
            continue;
        if (previous)
            lines.append(QRect(card.left() + dividerIndent(), previous->geometry().bottom() + 1,
                               card.width() - dividerIndent(), 1));
        previous = row;
    }
    return lines;
}

void VelFormGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(QColor::fromRgba(velCard(this)));
    painter.setPen(QPen(QColor::fromRgba(withOpacity(velBorder(this), 0.7)), 1));
    painter.drawRoundedRect(card, 10, 10);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& line : dividers())
        painter.fillRect(line, QColor::fromRgba(withOpacity(velBorder(this), 0.5)));
}

} // namespace vl

#include "moc_vel_form_group.cpp"
