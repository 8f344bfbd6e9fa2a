#pragma once
// The sidebar of a guest artist's collaboration portal at a host studio: a back link to the
// collaborations, the host studio's name and the commission, over the portal's six tabs
// grouped as work and account.

#include "vl_studio/responsive/shell/app_shell_sidebar.h"

#include <optional>

namespace vl {

class CollaborationSidebar : public AppShellSidebar {
    Q_OBJECT

public:
    enum Tab { overview, pending, calendar, chat, stock, settings };

    // `onTabSelect` gets the tapped tab's index; `onBack` runs on the back link.
    CollaborationSidebar(velplat::ProviderContainer& container, const QString& hostName,
                         std::optional<double> commissionPercent, int currentTab,
                         std::function<void(int tab)> onTabSelect, std::function<void()> onBack,
                         QWidget* parent = nullptr);

    void setCurrentTab(int tab);

    // The portal's tabs as sidebar entries, in order, each tapping `onTabSelect` with its index.
    static QList<AppShellSidebarEntry> entries(const std::function<void(int tab)>& onTabSelect);

private:
    QList<AppShellSidebarEntry> m_entries;
};

} // namespace vl
