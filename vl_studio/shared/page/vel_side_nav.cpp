#include "vl_studio/shared/page/vel_side_nav.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace vl {

namespace {

constexpr std::chrono::milliseconds kLarghezzaDurata{160};
constexpr int kQuadratino = 32;
constexpr int kIconSize = 18;
constexpr int kRailTile = 44;
constexpr int kTilePadH = 10;
constexpr int kTilePadV = 9;
constexpr int kTileGap = 12;

QString tileKey(const QString& id)
{
    return QStringLiteral("vel_side_nav_voce_") + id;
}

// The line between groups in the rail.
class Separatore : public QWidget {
public:
    explicit Separatore(const QString& id, QWidget* parent)
        : QWidget(parent)
        , m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("vel_side_nav_sep_") + id);
        setFixedHeight(13);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(16, 6, std::max(0, width() - 32), 1), QColor::fromRgba(velBorder(this)));
    }

private:
    VelThemeLink* m_theme;
};

} // namespace

QString velNavBadgeText(int count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

VelIconButton::VelIconButton(const QString& icon, int iconSize, const QString& label, const QString& key,
                             QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    if (!key.isEmpty())
        setObjectName(key);
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VelIconButton::setIconName(const QString& icon)
{
    m_icon = icon;
    update();
}

void VelIconButton::setLabel(const QString& label)
{
    setToolTip(label);
    setAccessibleName(label);
}

void VelIconButton::setLato(int lato)
{
    m_lato = lato;
    updateGeometry();
}

void VelIconButton::setColore(QRgb (*colore)(const VelThemeData&))
{
    m_colore = colore;
    update();
}

void VelIconButton::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (isDown() || underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(theme), isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 10, 10);
    }
    const QRgb ink = m_colore ? m_colore(theme) : velTextMuted(theme);
    painter.drawPixmap(box.center() - QPointF(m_iconSize / 2.0, m_iconSize / 2.0),
                       velIcon(m_icon, QColor::fromRgba(ink), m_iconSize));
}

VelSideNavTile::VelSideNavTile(const VelSideNavItem& item, bool selected, bool compact, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_selected(selected)
    , m_compact(compact)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(tileKey(item.id));
    setText(item.label);
    setAccessibleName(item.label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    if (m_compact) {
        setToolTip(item.label);
        setFixedHeight(kRailTile);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return;
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTilePadH + kQuadratino + kTileGap, kTilePadV + 1, kTilePadH, kTilePadV + 1);
    row->setSpacing(6);
    m_column = new QWidget(this);
    m_column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    m_label = new VelTesto(item.label, {15, 600}, velTextPrimary, m_column);
    m_label->setMaxLines(2);
    // A one-line label sits level with the icon square.
    column->addStretch();
    column->addWidget(m_label);
    if (!item.subText.isEmpty()) {
        m_sub = new VelTesto(item.subText, {13, 400}, velTextSecondary, m_column);
        m_sub->setMaxLines(1);
        m_sub->setObjectName(QStringLiteral("vel_side_nav_sotto_") + item.id);
        column->addWidget(m_sub);
    }
    column->addStretch();
    QSizePolicy grow(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grow.setHeightForWidth(true);
    m_column->setSizePolicy(grow);
    // The row is at least as tall as the icon square.
    m_column->setMinimumHeight(kQuadratino);
    row->addWidget(m_column, 1, Qt::AlignVCenter);
    if (item.badge() > 0) {
        m_badge = new VelTesto(velNavBadgeText(item.badge()), {13, 500}, velTextMuted, this);
        m_badge->setObjectName(QStringLiteral("vel_side_nav_numero_") + item.id);
        m_badge->setMaxLines(1);
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
}

QSize VelSideNavTile::sizeHint() const
{
    if (m_compact)
        return {VelSideNav::kRail, kRailTile};
    return layout()->sizeHint();
}

QSize VelSideNavTile::minimumSizeHint() const
{
    if (m_compact)
        return {VelSideNav::kRail, kRailTile};
    return {kTilePadH * 2 + kQuadratino, kQuadratino + 2 * (kTilePadV + 1)};
}

int VelSideNavTile::heightForWidth(int width) const
{
    if (m_compact)
        return kRailTile;
    return std::max(layout()->totalHeightForWidth(width), kQuadratino + 2 * (kTilePadV + 1));
}

void VelSideNavTile::paintQuadratino(QPainter& painter, const QRectF& box) const
{
    const VelThemeData& theme = m_theme->theme()->data();
    painter.setBrush(QColor::fromRgba(m_selected ? velSurface(theme) : velSurfaceVariant(theme)));
    if (m_selected && m_compact)
        painter.setPen(QPen(QColor::fromRgba(velBorderLight(theme)), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QPointF iconAt = box.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0);
    painter.drawPixmap(iconAt, velIcon(m_item.icon, QColor::fromRgba(velTextPrimary(theme)), kIconSize));
    if (m_compact && m_item.badge() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(velTextPrimary(theme)));
        painter.drawEllipse(QRectF(iconAt.x() + kIconSize - 5, iconAt.y() - 3, 8, 8));
    }
}

void VelSideNavTile::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_compact) {
        const QRectF square((width() - kQuadratino) / 2.0, (height() - kQuadratino) / 2.0, kQuadratino, kQuadratino);
        if (!m_selected && (underMouse() || hasFocus())) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(theme), 0.05)));
            painter.drawRoundedRect(square.adjusted(-4, -4, 4, 4), 12, 12);
        }
        paintQuadratino(painter, square);
        return;
    }
    const QRectF surface = QRectF(rect()).adjusted(0, 1, 0, -1);
    QRgb fill = m_selected ? velSurfaceVariant(theme) : 0;
    if (!m_selected && (isDown() || underMouse()))
        fill = withOpacity(velTextPrimary(theme), isDown() ? 0.08 : 0.04);
    if (qAlpha(fill) > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawRoundedRect(surface, 10, 10);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(velAccent(theme)), 1.5));
        painter.drawRoundedRect(surface.adjusted(1, 1, -1, -1), 9, 9);
    }
    const QRectF square(kTilePadH, (height() - kQuadratino) / 2.0, kQuadratino, kQuadratino);
    paintQuadratino(painter, square);
}

VelSideNav::VelSideNav(std::vector<VelSideNavItem> items, const QString& selectedId, bool compact, const QString& title,
                       int width, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_selectedId(selectedId)
    , m_compact(compact)
    , m_title(title)
    , m_width(width)
    , m_drawn(compact ? kRail : width)
    , m_inner(new QWidget(this))
    , m_header(new QWidget(m_inner))
    , m_scroll(new QScrollArea(m_inner))
    , m_list(new QWidget)
    , m_footerBox(new QWidget(m_inner))
    , m_animation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] {
        rebuildHeader();
        update();
    }))
{
    setObjectName(QStringLiteral("vel_side_nav"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(m_inner);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_list);
    // setWidget turns the fill on; the panel paints its own background.
    m_list->setAutoFillBackground(false);
    new QVBoxLayout(m_list);
    column->addWidget(m_scroll, 1);
    m_footerBox->setObjectName(QStringLiteral("vel_side_nav_piede"));
    auto* footer = new QVBoxLayout(m_footerBox);
    footer->setContentsMargins(16, 4, 12, 16);
    column->addWidget(m_footerBox);
    m_footerBox->hide();
    new QVBoxLayout(m_header);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_drawn = v.toDouble();
        setFixedWidth(drawnWidth());
        Q_EMIT drawnWidthChanged(drawnWidth());
    });
    setFixedWidth(drawnWidth());
    rebuildHeader();
    rebuildList();
}

int VelSideNav::drawnWidth() const
{
    return static_cast<int>(std::lround(m_drawn));
}

QSize VelSideNav::sizeHint() const
{
    return {drawnWidth(), m_inner->sizeHint().height()};
}

void VelSideNav::setItems(std::vector<VelSideNavItem> items)
{
    m_items = std::move(items);
    rebuildList();
}

void VelSideNav::setSelectedId(const QString& id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    rebuildList();
}

void VelSideNav::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    rebuildHeader();
}

void VelSideNav::setPanelWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    if (!m_compact) {
        m_animation->stop();
        m_drawn = width;
        setFixedWidth(drawnWidth());
        Q_EMIT drawnWidthChanged(drawnWidth());
    }
    layoutInner();
}

void VelSideNav::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    rebuildHeader();
    rebuildList();
    m_footerBox->setVisible(!m_compact && m_footer);
    layoutInner();
    animateTo(targetWidth());
}

void VelSideNav::animateTo(int target)
{
    const auto duration = VelMovimento::per(this, kLarghezzaDurata);
    m_animation->stop();
    if (duration.count() <= 0 || !isVisible()) {
        m_drawn = target;
        setFixedWidth(drawnWidth());
        Q_EMIT drawnWidthChanged(drawnWidth());
        return;
    }
    m_animation->setStartValue(m_drawn);
    m_animation->setEndValue(static_cast<double>(target));
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setDuration(static_cast<int>(duration.count()));
    m_animation->start();
}

void VelSideNav::setTailSlot(VelCodaSlot* slot)
{
    if (slot == m_slot)
        return;
    QObject::disconnect(m_slotConnection);
    m_slot = slot;
    if (m_slot)
        m_slotConnection = connect(m_slot, &VelCodaSlot::changed, this, &VelSideNav::showTail);
    showTail();
}

void VelSideNav::setFooter(QWidget* footer)
{
    if (footer == m_footer)
        return;
    if (m_footer)
        m_footer->deleteLater();
    m_footer = footer;
    if (m_footer)
        m_footerBox->layout()->addWidget(m_footer);
    m_footerBox->setVisible(!m_compact && m_footer);
}

void VelSideNav::showTail()
{
    QWidget* next = (m_slot && m_tailBox) ? m_slot->coda() : nullptr;
    if (m_shownTail && m_shownTail != next) {
        // Stays alive for the header that made it; only taken off this panel.
        m_tailBox->layout()->removeWidget(m_shownTail);
        m_shownTail->hide();
    }
    m_shownTail = next;
    if (m_tailBox)
        m_tailBox->setVisible(next != nullptr);
    if (next) {
        next->setParent(m_tailBox);
        m_tailBox->layout()->addWidget(next);
        next->show();
    }
}

void VelSideNav::rebuildHeader()
{
    if (m_shownTail) {
        // Parked on the panel while the header is rebuilt.
        m_shownTail->hide();
        m_shownTail->setParent(this);
        m_shownTail = nullptr;
    }
    auto* layout = static_cast<QVBoxLayout*>(m_header->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget())
            delete item->widget();
        delete item;
    }
    m_tailBox = nullptr;
    const bool nuovo = VelAspetto::of(this).nuovo;
    auto* toggle = new VelIconButton(m_compact ? VelIcone::chevronRight : VelIcone::chevronLeft, 18,
                                     S::current().t(m_compact ? QStringLiteral("nav.expand_menu")
                                                              : QStringLiteral("nav.collapse_menu")),
                                     QStringLiteral("vel_side_nav_freccia"));
    connect(toggle, &QAbstractButton::clicked, this, &VelSideNav::toggled);
    if (m_compact) {
        layout->setContentsMargins(0, 14, 0, 8);
        layout->addWidget(toggle, 0, Qt::AlignHCenter);
    } else {
        layout->setContentsMargins(20, 16, 4, 6);
        layout->setSpacing(0);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        auto* title = new VelTesto(m_title, {20, nuovo ? 700 : 600, nuovo ? -0.4 : -0.2}, velTextPrimary);
        title->setObjectName(QStringLiteral("vel_side_nav_titolo"));
        title->setMaxLines(2);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rowLayout->addWidget(title, 1);
        rowLayout->addWidget(toggle, 0, Qt::AlignTop);
        layout->addWidget(row);
        m_tailBox = new QWidget;
        m_tailBox->setObjectName(QStringLiteral("vel_side_nav_coda"));
        auto* tail = new QHBoxLayout(m_tailBox);
        tail->setContentsMargins(0, 0, 0, 0);
        tail->setSpacing(0);
        tail->setAlignment(Qt::AlignLeft);
        layout->addWidget(m_tailBox);
        m_tailBox->hide();
    }
    showTail();
}

void VelSideNav::rebuildList()
{
    auto* layout = static_cast<QVBoxLayout*>(m_list->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget())
            delete item->widget();
        delete item;
    }
    layout->setContentsMargins(m_compact ? 0 : 10, 0, m_compact ? 0 : 10, 24);
    layout->setSpacing(0);
    auto addTile = [&](const VelSideNavItem& item) {
        auto* tile = new VelSideNavTile(item, item.id == m_selectedId, m_compact, m_list);
        connect(tile, &QAbstractButton::clicked, this, [this, id = item.id] { Q_EMIT selected(id); });
        layout->addWidget(tile);
    };
    bool first = true;
    for (const VelSideNavItem& item : m_items) {
        if (item.isGroup()) {
            if (m_compact) {
                if (!first)
                    layout->addWidget(new Separatore(item.id, m_list));
            } else {
                auto* heading = new QWidget(m_list);
                heading->setObjectName(tileKey(item.id));
                auto* headingLayout = new QVBoxLayout(heading);
                headingLayout->setContentsMargins(10, 18, 10, 6);
                auto* text = new VelTesto(item.label, {12, 600, 0.6}, velTextMuted, heading);
                text->setMaiuscolo(true);
                text->setMaxLines(1);
                headingLayout->addWidget(text);
                layout->addWidget(heading);
            }
            // Only the group's direct children are drawn.
            for (const VelSideNavItem& child : item.children)
                addTile(child);
        } else {
            addTile(item);
        }
        first = false;
    }
    layout->addStretch();
}

void VelSideNav::layoutInner()
{
    // Laid out at the final width and clipped by the drawn width: nothing reflows while the
    // width animates.
    m_inner->setGeometry(0, 0, std::max(0, targetWidth() - 1), height());
}

void VelSideNav::resizeEvent(QResizeEvent*)
{
    layoutInner();
}

void VelSideNav::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velCard(theme)));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), QColor::fromRgba(velBorder(theme)));
}

} // namespace vl

#include "moc_vel_side_nav.cpp"
