#include "vl_studio/responsive/shell/app_shell_nav_tile.h"

#include "vl_studio/responsive/shell/voci_navigazione.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace vl {

namespace {

constexpr int kInsetLato = 8;
constexpr int kInsetSopra = 1;
constexpr int kRaggio = 10;
constexpr int kScatola = 28;
constexpr int kIconaVoce = 16;

QColor colore(QRgb rgba)
{
    return QColor::fromRgba(rgba);
}

QColor misto(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

AppShellNavTile::AppShellNavTile(const QString& key, const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_key(key)
    , m_icon(icon)
    , m_label(label)
    , m_fillAnimation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("menu_principale_voce_") + key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_fillAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_fillAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fill = value.toDouble();
        update();
    });
    refresh();
}

void AppShellNavTile::refresh()
{
    setAccessibleName(m_label);
    setAccessibleDescription(m_count > 0 ? badgeText() : QString());
    setToolTip(m_compact ? m_label : QString());
    updateGeometry();
    update();
}

void AppShellNavTile::setLabel(const QString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    refresh();
}

void AppShellNavTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Screen readers hear the selected state.
    setCheckable(true);
    setChecked(selected);
    m_fillAnimation->stop();
    m_fillAnimation->setStartValue(m_fill);
    m_fillAnimation->setEndValue(selected ? 1.0 : 0.0);
    m_fillAnimation->setDuration(int(VelMovimento::per(this, std::chrono::milliseconds(200)).count()));
    m_fillAnimation->start();
    if (m_fillAnimation->duration() == 0) {
        m_fill = selected ? 1.0 : 0.0;
        update();
    }
}

void AppShellNavTile::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    refresh();
}

void AppShellNavTile::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    refresh();
}

QString AppShellNavTile::badgeText() const
{
    if (m_count <= 0)
        return {};
    return m_compact ? testoContoBreve(m_count) : testoConto(m_count);
}

QSize AppShellNavTile::sizeHint() const
{
    const VelTheme* theme = m_theme->theme();
    int width = 2 * kInsetLato + 2 * kInsetLato + kScatola;
    if (!m_compact) {
        width += 10 + VelTheme::textWidth(theme->font(14, QFont::DemiBold), m_label);
        if (m_count > 0)
            width += 6 + VelTheme::textWidth(theme->font(12, QFont::Medium), badgeText());
    }
    return {width, kAltezza + 2 * kInsetSopra};
}

QSize AppShellNavTile::minimumSizeHint() const
{
    return {2 * kInsetLato + kScatola, kAltezza + 2 * kInsetSopra};
}

void AppShellNavTile::paintEvent(QPaintEvent*)
{
    const VelTheme* theme = m_theme->theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(kInsetLato, kInsetSopra, -kInsetLato, -kInsetSopra);

    QColor fondo = colore(velSurfaceVariant(this));
    fondo.setAlphaF(fondo.alphaF() * m_fill);
    if (m_fill > 0) {
        QPainterPath path;
        path.addRoundedRect(tile, kRaggio, kRaggio);
        p.fillPath(path, fondo);
    }
    if (hasFocus()) {
        p.setPen(QPen(colore(velAccent(this)), 1.5));
        p.drawRoundedRect(tile.adjusted(0.75, 0.75, -0.75, -0.75), kRaggio, kRaggio);
    }

    // The icon box: centred in the rail, at the start of the row otherwise.
    const double boxX = m_compact ? tile.center().x() - kScatola / 2.0 : tile.left() + kInsetLato;
    const QRectF box(boxX, tile.center().y() - kScatola / 2.0, kScatola, kScatola);
    // Selected: the surface colour stands out of the tile's own background.
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, kRaggio, kRaggio);
    p.fillPath(boxPath, misto(colore(velSurfaceVariant(this)), colore(velSurface(this)), m_fill));
    const QColor iconColour = m_selected ? colore(velTextPrimary(this)) : colore(velTextSecondary(this));
    const QPixmap icon = velIcon(m_icon, iconColour, kIconaVoce);
    p.drawPixmap(QPointF(box.center().x() - kIconaVoce / 2.0, box.center().y() - kIconaVoce / 2.0), icon);

    const QString badge = badgeText();
    if (m_compact) {
        if (!badge.isEmpty()) {
            const QFont font = theme->font(9, QFont::DemiBold);
            const double w = std::max<double>(14, VelTheme::textWidth(font, badge) + 6);
            const QRectF mark(box.right() + 6 - w, box.top() - 6, w, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(colore(velBorder(this)));
            p.drawRoundedRect(mark, 7, 7);
            p.setFont(font);
            p.setPen(colore(velTextPrimary(this)));
            p.drawText(mark, Qt::AlignCenter, badge);
        }
        return;
    }

    double right = tile.right() - kInsetLato;
    if (!badge.isEmpty()) {
        const QFont font = theme->font(12, QFont::Medium);
        const int w = VelTheme::textWidth(font, badge);
        p.setFont(font);
        p.setPen(colore(velTextMuted(this)));
        p.drawText(QRectF(right - w, tile.top(), w, tile.height()), Qt::AlignVCenter | Qt::AlignRight, badge);
        right -= w + 6;
    }
    const QFont font = theme->font(14, m_selected ? QFont::DemiBold : QFont::Medium);
    p.setFont(font);
    p.setPen(m_selected ? colore(velTextPrimary(this)) : colore(velTextSecondary(this)));
    const QRectF text(box.right() + 10, tile.top(), std::max(0.0, right - box.right() - 10), tile.height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(text.width())));
}

AppShellNavGroupLabel::AppShellNavGroupLabel(const QString& textKey, QWidget* parent)
    : QWidget(parent)
    , m_key(textKey)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString AppShellNavGroupLabel::text() const
{
    return S::current().t(m_key).toUpper();
}

namespace {

QFont fontGruppo(const VelTheme* theme)
{
    QFont font = theme->font(11, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

} // namespace

QSize AppShellNavGroupLabel::sizeHint() const
{
    const QFont font = fontGruppo(m_theme->theme());
    return {18 + VelTheme::textWidth(font, text()) + 12, 12 + QFontMetrics(font).height() + 6};
}

void AppShellNavGroupLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont font = fontGruppo(m_theme->theme());
    p.setFont(font);
    p.setPen(colore(velTextMuted(this)));
    const QRect area = rect().adjusted(18, 12, -12, -6);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(text(), Qt::ElideRight, area.width()));
}

} // namespace vl

#include "moc_app_shell_nav_tile.cpp"
