#include "vl_studio/shared/agent_kit/vel_agent_section_card.h"

#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kHintDot = 8;
constexpr int kHintIcon = 17;

QRgb sectionCardBorder(const VelThemeData& theme)
{
    return withOpacity(velBorder(theme), 0.55);
}

} // namespace

VelAgentSectionCard::VelAgentSectionCard(const QString& icon, const QString& title, const QString& info,
                                         QWidget* content, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vel_agent_sezione"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new VelAgentCornice(velAgentDa(velCard), sectionCardBorder, 10, VelAgentCornice::Bordo::tutto, this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new VelAgentBadge(36, 10, velAgentAccento(0.12), icon, 18, velAgentDa(velAccent), frame));
    header->addWidget(new VelTesto(title, {15, 700, -0.15}, velTextPrimary, frame), 1, Qt::AlignVCenter);
    auto* infoButton = new VelInfoButton(title, info, frame);
    infoButton->setObjectName(QStringLiteral("vel_agent_sezione_info"));
    header->addWidget(infoButton);
    if (trailing)
        header->addWidget(trailing);
    column->addLayout(header);
    if (content)
        column->addWidget(content);
}

VelAgentHintCard::VelAgentHintCard(const QString& text, const QString& icon, std::optional<QRgb> dot,
                                   QWidget* parent)
    : QWidget(parent)
    , m_dot(dot)
{
    setObjectName(QStringLiteral("vel_agent_suggerimento"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    row->setSpacing(10);
    if (dot) {
        // The dot is painted; this keeps its place and the gap (a spacer takes no spacing).
        row->addSpacing(kHintDot + 10);
    } else {
        row->addWidget(new VelAgentBadge(kHintIcon, 0, VelAgentColore{}, icon, kHintIcon, velAgentDa(velTextMuted), this), 0, Qt::AlignTop);
    }
    row->addWidget(new VelTesto(text, {13, 400, 0, 1.45}, velTextSecondary, this), 1);
}

void VelAgentHintCard::paintEvent(QPaintEvent*)
{
    if (!m_dot)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(*m_dot));
    // Level with the first line of the text.
    painter.drawEllipse(QRectF(0, 6, kHintDot, kHintDot));
}

} // namespace vl

#include "moc_vel_agent_section_card.cpp"
