#include "vl_studio/features/overview/widgets/overview_metric_label.h"

#include "vl_studio/features/overview/providers/overview_chart_metrics.h"

namespace vl::overview {

QString overviewMetricLabel(const QString& metric, const S& s)
{
    if (!overviewChartMetricKeys().contains(metric))
        return metric;
    return s.t(QStringLiteral("overview.metric_") + metric);
}

} // namespace vl::overview
