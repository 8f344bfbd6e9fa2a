#pragma once
// The width of the right panel of split pages: one value for every split page, 360 (220 to
// 600), kept for the signed-in account under "right_panel_width".

#include "platform/state/notifier.h"

#include <QString>

namespace vl {

inline const QString kPrefRightPanelWidth = QStringLiteral("right_panel_width");

class RightPanelWidthNotifier : public velplat::Notifier<double> {
public:
    static constexpr double kPartenza = 360;
    static constexpr double kMinima = 220;
    static constexpr double kMassima = 600;

    double build(velplat::Ref& ref) override;

    // The divider moved by `distanza`: towards the end narrows the panel, towards the start
    // widens it. Clamped; stored when it changed.
    void resize(double distanza);
    double larghezza() const { return state(); }
};

inline const velplat::NotifierProvider<RightPanelWidthNotifier> rightPanelWidthProvider(
    QStringLiteral("right_panel_width"));

} // namespace vl
