#pragma once
// Where a floating pop-up opens beside the control that opened it, and how it is kept inside
// the window. Positions are top-left corners in the coordinates of the overlay holding it.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace velplat {

inline constexpr int kPopupEdgeMargin = 8;  // px kept free from every edge
inline constexpr int kPopupAnchorGap = 10;  // px between the pop-up and its anchor's left side
inline constexpr int kPopupAnchorRise = 8;  // px the pop-up stands above its anchor's top

// To the anchor's left (x = anchor left - width - 10, y = anchor top - 8), or centred in
// `screen` without an anchor; not yet kept inside.
QPoint popupBesideAnchor(QSize screen, const std::optional<QRect>& anchor, QSize size);

// `position` moved so the pop-up keeps 8 px from every edge; on an axis where the screen is
// too small for that, it sticks to the 8 px margin.
QPoint popupKeptInside(QPoint position, QSize size, QSize screen);

} // namespace velplat
