#pragma once
// What the activity and token charts draw: at most two of eight metric keys, chosen per
// account and kept in the account's preferences.
//
//   container.read(vl::overviewTokenChartMetricsProvider);                   // {"tokens_in", "tokens_out"}
//   container.readNotifier(vl::overviewActivityChartMetricsProvider).setMetrics({"active"});

#include "platform/state/notifier.h"

#include <QString>
#include <QStringList>

namespace vl::overview {

// "tokens_in", "tokens_out", "conversations", "bookings", "active", "events", "total_clients",
// "booked_clients", in this order.
const QStringList& overviewChartMetricKeys();
bool isOverviewTokenMetric(const QString& key);

// The metric keys of `metrics`, in order, at most two; the first two of `fallback` when none.
QStringList normalizeOverviewMetrics(const QStringList& metrics, const QStringList& fallback);

// The token chart's metrics made consistent with the layout's input and output switches.
QStringList effectiveOverviewTokenMetrics(const QStringList& chosen, bool tokenShowInput, bool tokenShowOutput);
// The token chart's metrics right after the layout's switches changed (both when both are off).
QStringList tokenMetricsFromLayoutFlags(bool tokenShowInput, bool tokenShowOutput);

class OverviewMetricsNotifier : public velplat::Notifier<QStringList> {
public:
    OverviewMetricsNotifier(QString preferenceKey, QStringList defaults);

    // The stored list when there is a usable one, else the defaults.
    QStringList build(velplat::Ref& ref) override;
    // Publishes `metrics` normalised against the current value, then stores it; a failed
    // write keeps the published value.
    void setMetrics(const QStringList& metrics);

private:
    QString m_key;
    QStringList m_defaults;
};

extern const velplat::NotifierProvider<OverviewMetricsNotifier> overviewActivityChartMetricsProvider;
extern const velplat::NotifierProvider<OverviewMetricsNotifier> overviewTokenChartMetricsProvider;

} // namespace vl::overview
