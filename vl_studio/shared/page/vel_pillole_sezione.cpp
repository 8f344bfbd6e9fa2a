#include "vl_studio/shared/page/vel_pillole_sezione.h"

#include "platform/ui/after_frame.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace vl {

namespace {

constexpr int kPaddingH = 16;
constexpr int kPaddingV = 8;
constexpr int kCountGap = 4;
constexpr int kGapPillole = 8;
constexpr std::chrono::milliseconds kDurataPillole{150};

void aggiungiFoglie(const std::vector<VelSideNavItem>& items, std::vector<VelSideNavItem>& out)
{
    for (const VelSideNavItem& item : items) {
        if (item.isGroup())
            aggiungiFoglie(item.children, out);
        else
            out.push_back(item);
    }
}

} // namespace

std::vector<VelSideNavItem> velFoglie(const std::vector<VelSideNavItem>& items)
{
    std::vector<VelSideNavItem> out;
    aggiungiFoglie(items, out);
    return out;
}

VelPillola::VelPillola(const VelSideNavItem& item, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_selected(selected)
    , m_mix(selected ? 1.0 : 0.0)
    , m_animation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("vel_side_nav_voce_") + item.id);
    setText(item.label);
    setAccessibleName(item.label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_mix = v.toDouble();
        update();
    });
}

void VelPillola::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    const double target = selected ? 1.0 : 0.0;
    const auto duration = VelMovimento::per(this, kDurataPillole);
    m_animation->stop();
    if (duration.count() <= 0) {
        m_mix = target;
    } else {
        m_animation->setStartValue(m_mix);
        m_animation->setEndValue(target);
        m_animation->setEasingCurve(QEasingCurve::InOutCubic);
        m_animation->setDuration(static_cast<int>(duration.count()));
        m_animation->start();
    }
    updateGeometry();
    update();
}

QFont VelPillola::labelFont() const
{
    return m_theme->theme()->font(14, m_selected ? 600 : 500);
}

QFont VelPillola::countFont() const
{
    return m_theme->theme()->font(13, 600);
}

QRgb VelPillola::fillColor() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return lerpRgb(velSurfaceVariant(theme), velTextPrimary(theme), m_mix);
}

QRgb VelPillola::labelColor() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return lerpRgb(velTextPrimary(theme), velCard(theme), m_mix);
}

QSize VelPillola::sizeHint() const
{
    int width = 2 * kPaddingH + VelTheme::textWidth(labelFont(), m_item.label);
    if (m_item.badge() > 0)
        width += kCountGap + VelTheme::textWidth(countFont(), QString::number(m_item.badge()));
    const int height = std::max(AppTheme::rigaDaToccare(this), QFontMetrics(labelFont()).height() + 2 * kPaddingV);
    return {width, height};
}

void VelPillola::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(fillColor());
    if (!m_selected && (isDown() || underMouse()))
        fill = QColor::fromRgba(lerpRgb(fill.rgba(), velTextPrimary(theme), isDown() ? 0.12 : 0.06));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(velAccent(theme)), 1.5));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
    }
    const QFont label = labelFont();
    const int labelWidth = VelTheme::textWidth(label, m_item.label);
    painter.setFont(label);
    painter.setPen(QColor::fromRgba(labelColor()));
    painter.drawText(QRect(kPaddingH, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_item.label);
    if (m_item.badge() > 0) {
        const QString count = QString::number(m_item.badge());
        painter.setFont(countFont());
        painter.setPen(QColor::fromRgba(m_selected ? labelColor() : velTextSecondary(theme)));
        painter.drawText(QRect(kPaddingH + labelWidth + kCountGap, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}

VelPilloleSezione::VelPilloleSezione(VelPilloleDati dati, int inset, QWidget* parent)
    : QScrollArea(parent)
    , m_dati(std::move(dati))
    , m_inset(inset)
    , m_row(new QWidget)
    , m_scroll(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("vel_pillole_sezione"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(m_inset, 0, m_inset, 0);
    row->setSpacing(kGapPillole);
    for (const VelSideNavItem& item : velFoglie(m_dati.items)) {
        auto* pill = new VelPillola(item, item.id == m_dati.selectedId, m_row);
        row->addWidget(pill);
        connect(pill, &QAbstractButton::clicked, this, [this, pill] {
            // Tapping the selected pill does nothing; the screen moves the selection.
            if (pill->isSelected() || !m_dati.onSelect)
                return;
            m_dati.onSelect(pill->item().id);
        });
        if (pill->isSelected())
            mostraIntera(pill, 0);
    }
    row->addStretch();
    setWidget(m_row);
    // setWidget turns the fill on; the row shows what lies behind it.
    m_row->setAutoFillBackground(false);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { horizontalScrollBar()->setValue(v.toInt()); });
}

QList<VelPillola*> VelPilloleSezione::pillole() const
{
    return m_row->findChildren<VelPillola*>(QString(), Qt::FindDirectChildrenOnly);
}

void VelPilloleSezione::setSelectedId(const QString& id)
{
    if (id == m_dati.selectedId)
        return;
    m_dati.selectedId = id;
    for (VelPillola* pill : pillole()) {
        const bool selected = pill->item().id == id;
        const bool becomes = selected && !pill->isSelected();
        pill->setSelected(selected);
        if (becomes)
            mostraIntera(pill, static_cast<int>(VelMovimento::per(this, kDurataPillole).count()));
    }
}

void VelPilloleSezione::mostraIntera(VelPillola* pill, int durationMs)
{
    QPointer<VelPillola> guard(pill);
    velplat::afterFrame(this, [this, guard, durationMs] {
        if (!guard)
            return;
        m_row->layout()->activate();
        QScrollBar* bar = horizontalScrollBar();
        const QRect box = guard->geometry();
        const int visible = viewport()->width();
        int target = bar->value();
        if (box.right() + 1 > target + visible)
            target = box.right() + 1 - visible;
        if (box.left() < target)
            target = box.left();
        target = std::clamp(target, bar->minimum(), bar->maximum());
        m_scroll->stop();
        if (durationMs <= 0 || target == bar->value()) {
            bar->setValue(target);
            return;
        }
        m_scroll->setStartValue(bar->value());
        m_scroll->setEndValue(target);
        m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
        m_scroll->setDuration(durationMs);
        m_scroll->start();
    });
}

QSize VelPilloleSezione::sizeHint() const
{
    return {m_row->sizeHint().width(), m_row->sizeHint().height()};
}

QSize VelPilloleSezione::minimumSizeHint() const
{
    return {0, m_row->sizeHint().height()};
}

} // namespace vl

#include "moc_vel_pillole_sezione.cpp"
