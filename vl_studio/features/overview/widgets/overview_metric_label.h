#pragma once
// The display text of a chart metric key ("tokens_in" -> "Input tokens"); an unknown key is
// shown as itself.

#include "vel_kit/i18n/s.h"

#include <QString>

namespace vl::overview {

QString overviewMetricLabel(const QString& metric, const S& s);

} // namespace vl::overview
