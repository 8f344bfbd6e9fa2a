#include "vl_studio/responsive/shell/app_shell_sidebar.h"

#include "vl_studio/responsive/shell/app_shell_nav_tile.h"
#include "vl_studio/responsive/shell/main_nav_collapsed_notifier.h"
#include "vl_studio/responsive/shell/voci_navigazione.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"
#include "vl_studio/shared/page/left_nav_width_notifier.h"
#include "vl_studio/shared/page/section_nav_collapsed_notifier.h"
#include "vl_studio/shared/page/vel_linea_barra.h"

#include "platform/state/provider_container.h"
#include "platform/state/widget_watch.h"
#include "platform/ui/after_frame.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace vl {

namespace {

// A thin line between the groups of the rail.
class DivisoreGruppo : public QWidget {
public:
    explicit DivisoreGruppo(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(17);
        new VelThemeLink(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(14, height() / 2, width() - 28, 1), QColor::fromRgba(velBorder(this)));
    }
};

bool stessaStruttura(const QList<AppShellSidebarEntry>& a, const QList<AppShellSidebarEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].label != b[i].label || a[i].group != b[i].group
            || a[i].groupHeadingKey != b[i].groupHeadingKey || a[i].icon != b[i].icon)
            return false;
    }
    return true;
}

} // namespace

AppShellSidebar::AppShellSidebar(velplat::ProviderContainer& container, QWidget* header, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_header(header)
{
    setObjectName(QStringLiteral("menu_principale"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_theme = new VelThemeLink(this, [this] {
        m_freccia->setIcon(QIcon());
        applyCollapsed(false);
        update();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(0);

    m_headerRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_headerRow);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(4);
    if (m_header) {
        m_header->setParent(m_headerRow);
        row->addWidget(m_header, 1);
    }
    m_freccia = new QToolButton(m_headerRow);
    m_freccia->setObjectName(QStringLiteral("menu_principale_freccia"));
    m_freccia->setFixedSize(32, 32);
    m_freccia->setIconSize(QSize(18, 18));
    m_freccia->setAutoRaise(true);
    m_freccia->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_freccia, 0, Qt::AlignVCenter);
    connect(m_freccia, &QToolButton::clicked, this, [this] {
        auto& collapsed = m_container.readNotifier(mainNavCollapsedProvider);
        const bool expanding = collapsed.collapsed();
        collapsed.set(!expanding);
        // The main menu and a docked section navigation are never both open.
        if (expanding)
            m_container.readNotifier(sectionNavCollapsedProvider).set(true);
    });
    column->addWidget(m_headerRow);
    column->addSpacing(12);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_listContent = new QWidget;
    m_listContent->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(0, 4, 0, 4);
    m_listLayout->setSpacing(0);
    m_scroll->setWidget(m_listContent);
    column->addWidget(m_scroll, 1);

    m_fade = new QGraphicsOpacityEffect(m_scroll);
    m_fade->setOpacity(1.0);
    m_fade->setEnabled(false);
    m_scroll->setGraphicsEffect(m_fade);
    m_fadeAnimation = new QVariantAnimation(this);
    m_fadeAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_fade->setOpacity(v.toDouble());
    });
    connect(m_fadeAnimation, &QVariantAnimation::finished, this, [this] { m_fade->setEnabled(false); });

    m_linea = new VelLineaBarra(QStringLiteral("menu_principale_linea"), this);
    connect(m_linea, &VelLineaBarra::dragged, this, [this](double distance) {
        m_container.readNotifier(mainNavWidthProvider).resize(distance);
    });
    connect(m_linea, &VelLineaBarra::resetRequested, this, [this] {
        m_container.readNotifier(mainNavWidthProvider).reimposta();
    });

    m_widthAnimation = new QVariantAnimation(this);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        setFixedWidth(v.toInt());
    });
    connect(m_widthAnimation, &QVariantAnimation::finished, this, [this] { mostraScelta(); });

    m_subscriptions << velplat::watchFromWidget(this, m_container, mainNavCollapsedProvider,
                                                [this](const bool&) { applyCollapsed(true); });
    m_subscriptions << velplat::watchFromWidget(this, m_container, mainNavWidthProvider,
                                                [this](const double&) { applyCollapsed(false); });
    setMainNavCollapser([](velplat::ProviderContainer& c) { c.readNotifier(mainNavCollapsedProvider).set(true); });
    applyCollapsed(false);
    fadeIn();
}

AppShellSidebar::~AppShellSidebar()
{
    setMainNavCollapser({});
}

bool AppShellSidebar::isCollapsed() const
{
    return m_container.read(mainNavCollapsedProvider);
}

int AppShellSidebar::targetWidth() const
{
    return isCollapsed() ? kLarghezzaChiusa : int(std::lround(m_container.read(mainNavWidthProvider)));
}

void AppShellSidebar::applyCollapsed(bool animate)
{
    const bool collapsed = isCollapsed();
    const int target = targetWidth();
    m_freccia->setIcon(QIcon(velIcon(collapsed ? VelIcone::chevronRight : VelIcone::chevronLeft,
                                     QColor::fromRgba(velTextSecondary(this)), 18)));
    const QString tip = S::current().t(collapsed ? QStringLiteral("nav.expand_menu") : QStringLiteral("nav.collapse_menu"));
    m_freccia->setToolTip(tip);
    m_freccia->setAccessibleName(tip);
    m_linea->setVisible(!collapsed);

    const auto duration = VelMovimento::per(this, std::chrono::milliseconds(kDurataLarghezza));
    if (!animate || duration.count() == 0 || !isVisible() || width() == target) {
        m_widthAnimation->stop();
        setFixedWidth(target);
        return;
    }
    m_widthAnimation->stop();
    m_widthAnimation->setStartValue(width());
    m_widthAnimation->setEndValue(target);
    m_widthAnimation->setDuration(int(duration.count()));
    m_widthAnimation->start();
}

AppShellNavTile* AppShellSidebar::tile(const QString& key) const
{
    for (AppShellNavTile* t : m_tiles) {
        if (t->key() == key)
            return t;
    }
    return nullptr;
}

void AppShellSidebar::setEntries(const QList<AppShellSidebarEntry>& entries, int currentIndex)
{
    const bool rebuild = !stessaStruttura(m_entries, entries);
    const bool moved = currentIndex != m_current;
    m_entries = entries;
    m_current = currentIndex;
    if (rebuild) {
        rebuildList();
    } else {
        for (int i = 0; i < m_tiles.size(); ++i) {
            m_tiles[i]->setCount(m_entries[i].count);
            m_tiles[i]->setSelected(i == m_current);
        }
    }
    if (rebuild || moved)
        mostraScelta();
}

void AppShellSidebar::rebuildList()
{
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_tiles.clear();
    for (int i = 0; i < m_entries.size(); ++i) {
        const AppShellSidebarEntry& entry = m_entries[i];
        const bool newGroup = i == 0 || entry.group != m_entries[i - 1].group;
        if (i > 0 && newGroup) {
            if (m_wide)
                m_listLayout->addSpacing(4);
            else
                m_listLayout->addWidget(new DivisoreGruppo(m_listContent));
        }
        if (m_wide && newGroup) {
            const QString heading = !entry.groupHeadingKey.isEmpty() ? entry.groupHeadingKey : nomeGruppo(entry.group);
            if (!heading.isEmpty())
                m_listLayout->addWidget(new AppShellNavGroupLabel(heading, m_listContent));
        }
        auto* t = new AppShellNavTile(entry.key, entry.icon, entry.label, m_listContent);
        t->setCompact(!m_wide);
        t->setCount(entry.count);
        t->setSelected(i == m_current);
        const std::function<void()> onTap = entry.onTap;
        connect(t, &QAbstractButton::clicked, this, [onTap] {
            if (onTap)
                onTap();
        });
        m_listLayout->addWidget(t);
        m_tiles << t;
    }
    m_listLayout->addStretch(1);
}

void AppShellSidebar::updateWide()
{
    const bool wide = width() >= kSogliaLarga;
    if (wide == m_wide)
        return;
    m_wide = wide;
    if (m_header)
        m_header->setVisible(wide);
    auto* row = static_cast<QHBoxLayout*>(m_headerRow->layout());
    row->setContentsMargins(wide ? 16 : 0, 0, wide ? 8 : 0, 0);
    row->setAlignment(m_freccia, wide ? Qt::AlignVCenter : Qt::AlignCenter);
    rebuildList();
    fadeIn();
    mostraScelta();
}

void AppShellSidebar::fadeIn()
{
    const auto duration = VelMovimento::per(this, std::chrono::milliseconds(180));
    if (duration.count() == 0)
        return;
    m_fade->setEnabled(true);
    m_fadeAnimation->stop();
    m_fadeAnimation->setStartValue(0.55);
    m_fadeAnimation->setEndValue(1.0);
    m_fadeAnimation->setDuration(int(duration.count()));
    m_fadeAnimation->start();
}

void AppShellSidebar::mostraScelta()
{
    QPointer<AppShellSidebar> self(this);
    velplat::afterFrame(this, [self] {
        if (!self || self->m_current < 0 || self->m_current >= self->m_tiles.size())
            return;
        self->m_scroll->ensureWidgetVisible(self->m_tiles[self->m_current], 0, 0);
    });
}

void AppShellSidebar::layoutEdge()
{
    m_linea->setGeometry(width() - VelLineaBarra::kLarghezza, 0, VelLineaBarra::kLarghezza, height());
    m_linea->raise();
}

void AppShellSidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutEdge();
    updateWide();
}

void AppShellSidebar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(velSurface(this)));
}

} // namespace vl

#include "moc_app_shell_sidebar.cpp"
