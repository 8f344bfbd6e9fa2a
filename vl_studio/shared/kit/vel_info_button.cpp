#include "vl_studio/shared/kit/vel_info_button.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QDebug>
#include <QPainter>

namespace vl {

namespace {

constexpr int kIconaInfo = 17;
constexpr int kSide = 32;

VelInfoButton::ApriInfo& opener()
{
    static VelInfoButton::ApriInfo instance;
    return instance;
}

} // namespace

VelInfoButton::VelInfoButton(const QString& title, const QString& message, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_message(message)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setToolTip(message);
    setAccessibleName(title);
    setAccessibleDescription(message);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kSide, kSide);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &VelInfoButton::open);
}

void VelInfoButton::setApriInfo(ApriInfo apri)
{
    opener() = std::move(apri);
}

QSize VelInfoButton::sizeHint() const
{
    return {kSide, kSide};
}

void VelInfoButton::open()
{
    if (!opener()) {
        qWarning().noquote() << "[kit] nessun dialogo informativo installato";
        return;
    }
    opener()(this, m_title, m_message);
}

void VelInfoButton::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (isDown() || underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(theme), isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(box, theme.iconButton.radius, theme.iconButton.radius);
    }
    const QPointF topLeft = box.center() - QPointF(kIconaInfo / 2.0, kIconaInfo / 2.0);
    painter.drawPixmap(topLeft, velIcon(VelIcone::info, QColor::fromRgba(velTextMuted(theme)), kIconaInfo));
}

} // namespace vl

#include "moc_vel_info_button.cpp"
