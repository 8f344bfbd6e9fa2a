#pragma once
// Whether the docked section navigation is collapsed to its rail: one choice for every
// section, collapsed until the user opens it, kept for the signed-in account.
//
// The shell's main menu and a docked section navigation are never both expanded: the shell
// calls set(true) here when it expands its menu, and a section layout that opens its docked
// navigation calls collapseMainNav(), which runs what the shell registered.

#include "platform/state/notifier.h"

#include <QString>

#include <functional>

namespace vl {

inline const QString kPrefSectionNavCollapsed = QStringLiteral("section_nav_collapsed");

class SectionNavCollapsedNotifier : public velplat::Notifier<bool> {
public:
    // The stored flag, else true.
    bool build(velplat::Ref& ref) override;

    // Sets and stores the flag when it differs from the current one.
    void set(bool collapsed);
    bool collapsed() const { return state(); }
};

inline const velplat::NotifierProvider<SectionNavCollapsedNotifier> sectionNavCollapsedProvider(
    QStringLiteral("section_nav_collapsed"));

// The shell registers how its main menu collapses (its MainNavCollapsedNotifier.set(true));
// an empty function removes it.
void setMainNavCollapser(std::function<void(velplat::ProviderContainer&)> collapser);
// Runs the registered collapser, if any.
void collapseMainNav(velplat::ProviderContainer& container);

} // namespace vl
