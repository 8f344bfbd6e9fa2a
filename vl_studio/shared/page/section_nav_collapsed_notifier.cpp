#include "vl_studio/shared/page/section_nav_collapsed_notifier.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

namespace vl {

namespace {

std::function<void(velplat::ProviderContainer&)>& collapser()
{
    static std::function<void(velplat::ProviderContainer&)> fn;
    return fn;
}

} // namespace

bool SectionNavCollapsedNotifier::build(velplat::Ref&)
{
    return RareveDcopedPrefs::getBool(kPrefSectionNavCollapsed).value_or(true);
}

void SectionNavCollapsedNotifier::set(bool collapsed)
{
    if (collapsed == state())
        return;
    setState(collapsed);
    RareveDcopedPrefs::setBool(kPrefSectionNavCollapsed, collapsed);
}

void setMainNavCollapser(std::function<void(velplat::ProviderContainer&)> fn)
{
    collapser() = std::move(fn);
}

void collapseMainNav(velplat::ProviderContainer& container)
{
    if (collapser())
        collapser()(container);
}

} // namespace vl
