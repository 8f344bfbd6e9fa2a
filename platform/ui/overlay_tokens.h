#pragma once
// Sizes, colours and durations of the in-window overlays, in one place.

#include <QColor>

#include <chrono>

namespace velplat::overlay_tokens {

using std::chrono::milliseconds;

inline constexpr milliseconds kModalOpenDuration{220};
inline constexpr milliseconds kModalCloseDuration{180};
inline constexpr int kModalSlideDistance = 16;        // px a centred or anchored modal travels
inline constexpr int kLayerMargin = 16;               // px kept free around centred content
inline constexpr int kBottomSheetMaxWidth = 640;
inline constexpr double kBottomSheetMaxHeightRatio = 0.9;
inline constexpr int kAnchorGap = 4;                  // px between an anchor and its layer

inline QColor defaultBarrierColor() { return QColor(0, 0, 0, 138); }

inline constexpr milliseconds kPillDefaultDuration{4000};
inline constexpr int kPillBottomMargin = 24;
inline constexpr int kPillMaxWidth = 560;
inline constexpr int kPillRadius = 18;
inline constexpr const char* kPillBackground = "#323232";
inline constexpr const char* kPillErrorBackground = "#b3261e";
inline constexpr const char* kPillText = "#ffffff";
inline constexpr const char* kPillAction = "#8ab4f8";

} // namespace velplat::overlay_tokens
