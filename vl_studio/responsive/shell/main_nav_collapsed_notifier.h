#pragma once
// Whether the shell's main menu is collapsed to its rail of icons; kept for the signed-in
// account. Starts expanded and takes the stored value once it has been read.

#include "platform/state/notifier.h"

#include <QString>

#include <memory>

namespace vl {

inline const QString kPrefMainNavCollapsed = QStringLiteral("main_nav_collapsed");

class MainNavCollapsedNotifier : public velplat::Notifier<bool> {
public:
    bool build(velplat::Ref& ref) override;
    // Sets and stores the flag when it differs from the current one.
    void set(bool collapsed);
    bool collapsed() const { return state(); }

private:
    bool m_scelto = false;
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

inline const velplat::NotifierProvider<MainNavCollapsedNotifier> mainNavCollapsedProvider(
    QStringLiteral("main_nav_collapsed"));

} // namespace vl
