#include "vl_studio/shared/page/vel_titolo_pagina.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr double kGrande = 28;
constexpr double kPiccolo = 16;
constexpr double kSuffisso = 16;

} // namespace

VelTitoloPagina::VelTitoloPagina(const QString& title, const QString& suffix, bool narrow, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_suffix(suffix)
    , m_narrow(narrow)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setAccessibleName(suffix.isEmpty() ? title : title + suffix);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QFont VelTitoloPagina::titleFont(double size) const
{
    const VelTheme* theme = m_theme->theme();
    const bool nuovo = theme->data().nuovo();
    QFont font = theme->font(size, nuovo ? 700 : 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, (nuovo ? -0.6 : -0.3) * theme->textScale());
    return font;
}

void VelTitoloPagina::setT(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == m_t)
        return;
    m_t = t;
    updateGeometry();
    update();
}

double VelTitoloPagina::naturalSize() const
{
    return m_narrow ? kGrande + (kPiccolo - kGrande) * m_t : kGrande;
}

double VelTitoloPagina::drawnSize() const
{
    const double size = naturalSize();
    if (!m_narrow || width() <= 0)
        return size;
    const int needed = VelTheme::textWidth(titleFont(size), m_title);
    if (needed <= width())
        return size;
    return std::max(1.0, size * width() / needed);
}

double VelTitoloPagina::textLeft() const
{
    if (!m_narrow)
        return 0;
    const int textWidth = std::min(width(), VelTheme::textWidth(titleFont(drawnSize()), m_title));
    return m_t * (width() - textWidth) / 2.0;
}

QSize VelTitoloPagina::sizeHint() const
{
    const QFont font = titleFont(naturalSize());
    int width = VelTheme::textWidth(font, m_title);
    if (!m_narrow && !m_suffix.isEmpty())
        width += VelTheme::textWidth(m_theme->theme()->font(kSuffisso), m_suffix);
    return {width, static_cast<int>(std::ceil(QFontMetricsF(font).height()))};
}

QSize VelTitoloPagina::minimumSizeHint() const
{
    // Narrower is fine: the wide title ends in an ellipsis, the narrow one shrinks.
    return {0, sizeHint().height()};
}

void VelTitoloPagina::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = titleFont(m_narrow ? drawnSize() : kGrande);
    const QFontMetricsF fm(font);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(velTextPrimary(theme)));
    if (m_narrow) {
        painter.drawText(QRectF(textLeft(), 0, width() - textLeft(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_title);
        return;
    }
    const int titleWidth = VelTheme::textWidth(font, m_title);
    if (titleWidth >= width() || m_suffix.isEmpty()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(m_title, Qt::ElideRight, width()));
        return;
    }
    painter.drawText(QRect(0, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    const QFont suffixFont = m_theme->theme()->font(kSuffisso);
    const QFontMetricsF sfm(suffixFont);
    painter.setFont(suffixFont);
    painter.setPen(QColor::fromRgba(velTextSecondary(theme)));
    // On the title's baseline.
    const double baseline = (height() - fm.height()) / 2.0 + fm.ascent();
    painter.drawText(QPointF(titleWidth, baseline), sfm.elidedText(m_suffix, Qt::ElideRight, width() - titleWidth));
}

} // namespace vl

#include "moc_vel_titolo_pagina.cpp"
