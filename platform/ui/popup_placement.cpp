#include "platform/ui/popup_placement.h"

#include <algorithm>

namespace velplat {

QPoint popupBesideAnchor(QSize screen, const std::optional<QRect>& anchor, QSize size)
{
    if (!anchor)
        return {(screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2};
    return {anchor->left() - size.width() - kPopupAnchorGap, anchor->top() - kPopupAnchorRise};
}

QPoint popupKeptInside(QPoint position, QSize size, QSize screen)
{
    const auto keep = [](int value, int extent, int room) {
        const int bound = room - extent - kPopupEdgeMargin;
        return bound >= kPopupEdgeMargin ? std::clamp(value, kPopupEdgeMargin, bound) : kPopupEdgeMargin;
    };
    return {keep(position.x(), size.width(), screen.width()), keep(position.y(), size.height(), screen.height())};
}

} // namespace velplat
