#include "vel_kit/theme/vel_theme.h"

#include "platform/ui/motion.h"
#include "vel_kit/theme/app_theme.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vl {

VelTheme::VelTheme()
    : m_data(AppTheme::lightTheme())
{
}

VelTheme::VelTheme(QWidget* host)
    : QObject(host)
{
    // Starts as the scope above the host, so nothing flashes before the owner sets its theme.
    const VelTheme* above = VelTheme::of(host ? host->parentWidget() : nullptr);
    m_data = above->data();
    m_textScale = above->textScale();
}

VelTheme::~VelTheme() = default;

VelTheme* VelTheme::application()
{
    // Never destroyed: widgets may still disconnect from it during static teardown.
    static VelTheme* theme = new VelTheme;
    return theme;
}

VelTheme* VelTheme::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* scope = w->findChild<VelTheme*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    }
    return application();
}

void VelTheme::setData(const VelThemeData& data)
{
    if (m_animation)
        m_animation->stop();
    if (m_data == data)
        return;
    m_data = data;
    Q_EMIT changed();
}

bool VelTheme::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void VelTheme::animateTo(const VelThemeData& target, std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds effective = velplat::Motion::duration(duration);
    if (effective.count() <= 0) {
        setData(target);
        return;
    }
    if (m_data == target && !isAnimating())
        return;
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            if (!isAnimating())
                return;
            m_data = VelThemeData::lerp(m_from, m_to, value.toDouble());
            Q_EMIT changed();
        });
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            m_data = m_to;
            Q_EMIT changed();
        });
    }
    // A change during an animation starts from what is on screen now.
    m_animation->stop();
    m_from = m_data;
    m_to = target;
    m_animation->setDuration(static_cast<int>(effective.count()));
    m_animation->start();
}

void VelTheme::setTextScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0 || scale == m_textScale)
        return;
    m_textScale = scale;
    Q_EMIT changed();
}

void VelTheme::follow(VelTheme* source, std::function<VelThemeData(const VelThemeData&)> derive)
{
    QObject::disconnect(m_sourceConnection);
    m_source = (source == this) ? nullptr : source;
    m_derive = std::move(derive);
    if (!m_source)
        return;
    m_sourceConnection = connect(m_source, &VelTheme::changed, this, &VelTheme::takeFromSource);
    takeFromSource();
}

void VelTheme::takeFromSource()
{
    if (!m_source)
        return;
    VelThemeData next = m_derive ? m_derive(m_source->data()) : m_source->data();
    const double scale = m_source->textScale();
    if (next == m_data && scale == m_textScale)
        return;
    if (m_animation)
        m_animation->stop();
    m_data = std::move(next);
    m_textScale = scale;
    Q_EMIT changed();
}

QFont VelTheme::font(double size, int weight) const
{
    QFont font(m_data.fontFamily);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * m_textScale))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return font;
}

} // namespace vl

namespace vl {

int VelTheme::textWidth(const QFont& font, const QString& text)
{
    // Shaped widths are fractional; the integer advance can fall short of them.
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

} // namespace vl

#include "moc_vel_theme.cpp"
