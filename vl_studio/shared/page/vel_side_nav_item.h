#pragma once
// One sub-page of a section, as the side navigation, the rail and the phone pills show it.

#include <QString>

#include <optional>
#include <vector>

namespace vl {

struct VelSideNavItem {
    QString id;
    QString icon;
    QString label;
    // Not empty: the item is a group of these.
    std::vector<VelSideNavItem> children;
    // Shown only when above 0.
    std::optional<int> count;
    // Shown under the label only when not empty.
    QString subText;

    bool isGroup() const { return !children.empty(); }
    int badge() const { return count.value_or(0); }

    bool operator==(const VelSideNavItem&) const = default;
};

// The count as a badge shows it: the number below 100, "99+" from 100.
QString velNavBadgeText(int count);

} // namespace vl
