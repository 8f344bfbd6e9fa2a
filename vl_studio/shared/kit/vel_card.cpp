#include "vl_studio/shared/kit/vel_card.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace vl {

VelCard::VelCard(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setChild(child);
}

void VelCard::setChild(QWidget* child)
{
    if (child == m_child)
        return;
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (m_child)
        layout()->addWidget(m_child);
}

void VelCard::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = velThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor::fromRgba(withOpacity(velBorder(theme), kBorderOpacity)), 1));
    painter.setBrush(QColor::fromRgba(velCard(theme)));
    painter.drawRoundedRect(box, kRadius, kRadius);
}

VelContent::VelContent(QWidget* child, int maxWidth, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_maxWidth(maxWidth)
{
    if (m_child)
        m_child->setParent(this);
}

QSize VelContent::sizeHint() const
{
    if (!m_child)
        return {0, 0};
    const QSize hint = m_child->sizeHint();
    return {std::min(hint.width(), m_maxWidth), hint.height()};
}

QSize VelContent::minimumSizeHint() const
{
    if (!m_child)
        return {0, 0};
    const QSize hint = m_child->minimumSizeHint();
    return {std::min(hint.width(), m_maxWidth), hint.height()};
}

void VelContent::resizeEvent(QResizeEvent*)
{
    // The child takes the width available up to the limit, from the top left.
    if (m_child)
        m_child->setGeometry(0, 0, std::min(width(), m_maxWidth), height());
}

} // namespace vl

#include "moc_vel_card.cpp"
