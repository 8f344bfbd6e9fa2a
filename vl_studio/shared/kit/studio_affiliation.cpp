#include "vl_studio/shared/kit/studio_affiliation.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>

#include <cmath>

namespace vl {

namespace {

constexpr double kRing = 1.5;
constexpr double kChipDot = 7;
constexpr int kChipGap = 5;
constexpr double kChipFont = 10;

} // namespace

StudioAffiliationDot::StudioAffiliationDot(double diameter, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    const int side = static_cast<int>(std::ceil(diameter));
    setFixedSize(side, side);
}

QSize StudioAffiliationDot::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_diameter));
    return {side, side};
}

void StudioAffiliationDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - m_diameter) / 2, (height() - m_diameter) / 2, m_diameter, m_diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velBackground(m_theme->theme()->data())));
    painter.drawEllipse(circle);
    painter.setBrush(QColor::fromRgba(kVelBlu));
    painter.drawEllipse(circle.adjusted(kRing, kRing, -kRing, -kRing));
}

StudioAffiliationChip::StudioAffiliationChip(const QString& hostStudioName, QWidget* parent)
    : QWidget(parent)
    , m_name(hostStudioName)
    , m_dot(new StudioAffiliationDot(kChipDot, this))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setAccessibleName(hostStudioName);
    setToolTip(hostStudioName);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QFont StudioAffiliationChip::textFont() const
{
    return m_theme->theme()->font(kChipFont, QFont::Medium);
}

QSize StudioAffiliationChip::sizeHint() const
{
    const QFontMetrics fm(textFont());
    return {m_dot->width() + kChipGap + VelTheme::textWidth(textFont(), m_name), std::max(m_dot->height(), fm.height())};
}

QSize StudioAffiliationChip::minimumSizeHint() const
{
    const QFontMetrics fm(textFont());
    return {m_dot->width() + kChipGap + fm.horizontalAdvance(QStringLiteral("…")),
            std::max(m_dot->height(), fm.height())};
}

QString StudioAffiliationChip::shownText() const
{
    const int available = width() - m_dot->width() - kChipGap;
    return QFontMetrics(textFont()).elidedText(m_name, Qt::ElideRight, std::max(0, available));
}

void StudioAffiliationChip::paintEvent(QPaintEvent*)
{
    m_dot->move(0, (height() - m_dot->height()) / 2);
    QPainter painter(this);
    painter.setFont(textFont());
    painter.setPen(QColor::fromRgba(kVelBlu));
    const QRectF textBox(m_dot->width() + kChipGap, 0, width() - m_dot->width() - kChipGap, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
}

} // namespace vl

#include "moc_studio_affiliation.cpp"
