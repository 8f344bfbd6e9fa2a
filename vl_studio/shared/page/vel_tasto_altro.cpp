#include "vl_studio/shared/page/vel_tasto_altro.h"

#include "platform/ui/overlay_host.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace vl {

namespace {

constexpr int kVoceAltezza = 48;
constexpr int kVoceIcona = 18;
constexpr int kVocePadH = 14;
constexpr int kVoceGap = 12;

// The menu's surface: rounded, bordered, in the surface colour.
class Menu : public QWidget {
public:
    Menu()
        : m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("vel_page_header_menu"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->setSpacing(0);
        setMinimumWidth(200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelThemeData& theme = m_theme->theme()->data();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(velBorder(theme)), 1));
        painter.setBrush(QColor::fromRgba(velSurface(theme)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    VelThemeLink* m_theme;
};

} // namespace

VelVoceMenu::VelVoceMenu(const VelPageHeaderAction& action, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(action.icon)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    if (!action.key.isEmpty())
        setObjectName(action.key);
    setText(action.label);
    setAccessibleName(action.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize VelVoceMenu::sizeHint() const
{
    const QFont font = m_theme->theme()->font(14);
    const int width = 2 * kVocePadH + kVoceIcona + kVoceGap + VelTheme::textWidth(font, text());
    return {width, std::max(kVoceAltezza, QFontMetrics(font).height() + 16)};
}

void VelVoceMenu::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus())
        painter.fillRect(rect().adjusted(1, 0, -1, 0), QColor::fromRgba(withOpacity(velTextPrimary(theme), 0.06)));
    painter.drawPixmap(QPointF(kVocePadH, (height() - kVoceIcona) / 2.0),
                       velIcon(m_icon, QColor::fromRgba(velTextSecondary(theme)), kVoceIcona));
    const QFont font = m_theme->theme()->font(14);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(velTextPrimary(theme)));
    const int x = kVocePadH + kVoceIcona + kVoceGap;
    const int available = std::max(0, width() - x - kVocePadH);
    painter.drawText(QRect(x, 0, available, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, available));
}

VelTastoAltro::VelTastoAltro(std::vector<VelPageHeaderAction> entries, QWidget* parent)
    : QAbstractButton(parent)
    , m_entries(std::move(entries))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_page_header_altro"));
    const QString label = S::current().t(QStringLiteral("common.more"));
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &VelTastoAltro::apriMenu);
}

void VelTastoAltro::apriMenu()
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(this);
    auto* menu = new Menu;
    for (const VelPageHeaderAction& entry : m_entries) {
        auto* voce = new VelVoceMenu(entry, menu);
        menu->layout()->addWidget(voce);
        QPointer<velplat::OverlayHost> guard(host);
        connect(voce, &QAbstractButton::clicked, voce, [guard, action = entry.onTap] {
            // The pop-up is deleted later, so running the action after closing is safe.
            if (guard)
                guard->closePopup();
            if (action)
                action();
        });
    }
    const QRect anchor(mapTo(host->root(), QPoint(0, 0)), size());
    host->showPopup(menu, anchor);
}

void VelTastoAltro::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(theme), isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    painter.drawPixmap(QRectF(rect()).center() - QPointF(11, 11),
                       velIcon(QStringLiteral("more_horiz"), QColor::fromRgba(velTextPrimary(theme)), 22));
}

} // namespace vl

#include "moc_vel_tasto_altro.cpp"
