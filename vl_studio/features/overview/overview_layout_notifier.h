#pragma once
// The overview layout as application state: read once from the account's preference
// "overview_layout_v1", replaced whole on every change and written back after each one.
//
//   const vl::OverviewLayoutConfig layout = ref.watch(vl::overviewLayoutProvider);
//   if (!container.readNotifier(vl::overviewLayoutProvider).mostraBlocco("trend", false))
//       ...   // the last visible block stays: tell the user

#include "vl_studio/features/overview/overview_layout_config.h"

#include "platform/state/notifier.h"

namespace vl::overview {

class OverviewLayoutNotifier : public velplat::Notifier<OverviewLayoutConfig> {
public:
    // The stored layout when it reads, else the defaults; nothing is written back.
    OverviewLayoutConfig build(velplat::Ref& ref) override;

    // Publishes the normalised value, then stores it.
    void setConfig(const OverviewLayoutConfig& config);
    // Shows or hides a block; false, with nothing changed, for a text that is no block id or
    // for hiding the only visible block.
    bool mostraBlocco(const QString& blockId, bool visible);
    void restoreDefaults();
    // Moves the block at `from` of the order to `to` (clamped); nothing for `from` outside it.
    void sposta(int from, int to);

private:
    void persist();
};

extern const velplat::NotifierProvider<OverviewLayoutNotifier> overviewLayoutProvider;

} // namespace vl::overview
