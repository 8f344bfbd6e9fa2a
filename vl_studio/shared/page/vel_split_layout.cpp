#include "vl_studio/shared/page/vel_split_layout.h"

#include "platform/state/widget_watch.h"
#include "vl_studio/shared/page/layout_breakpoints.h"
#include "vl_studio/shared/page/right_panel_width_notifier.h"
#include "vl_studio/shared/page/vel_panel_resize_divider.h"
#include "vl_studio/shared/page/vel_window_watch.h"

#include <cmath>

namespace vl {

VelSplitLayout::VelSplitLayout(velplat::ProviderContainer& container, QWidget* main, QWidget* panel,
                               QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_main(main)
    , m_panel(panel)
    , m_divider(new VelPanelResizeDivider({}, this))
{
    setObjectName(QStringLiteral("vel_split_layout"));
    if (m_main)
        m_main->setParent(this);
    if (m_panel)
        m_panel->setParent(this);
    connect(m_divider, &VelPanelResizeDivider::dragged, this,
            [this](double distanza) { m_container.readNotifier(rightPanelWidthProvider).resize(distanza); });
    new VelWindowWatch(this, [this] { disponi(); });
    velplat::watchFromWidget(this, m_container, rightPanelWidthProvider, [this](const double& larghezza) {
        m_larghezza = larghezza;
        disponi();
    });
}

bool VelSplitLayout::showsPanel() const
{
    return m_panel && isWideLayout(window()->size());
}

void VelSplitLayout::disponi()
{
    const bool conPannello = showsPanel();
    m_divider->setVisible(conPannello);
    if (m_panel)
        m_panel->setVisible(conPannello);
    if (!conPannello) {
        if (m_main)
            m_main->setGeometry(rect());
        return;
    }
    const int panelWidth = static_cast<int>(std::lround(m_larghezza));
    const int dividerX = width() - panelWidth - VelPanelResizeDivider::kLarghezza;
    if (m_main)
        m_main->setGeometry(0, 0, std::max(0, dividerX), height());
    m_divider->setGeometry(dividerX, 0, VelPanelResizeDivider::kLarghezza, height());
    m_panel->setGeometry(width() - panelWidth, 0, panelWidth, height());
}

void VelSplitLayout::resizeEvent(QResizeEvent*)
{
    disponi();
}

} // namespace vl

#include "moc_vel_split_layout.cpp"
