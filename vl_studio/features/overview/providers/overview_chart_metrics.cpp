#include "vl_studio/features/overview/providers/overview_chart_metrics.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl::overview {

namespace {

const QString kTokensIn = QStringLiteral("tokens_in");
const QString kTokensOut = QStringLiteral("tokens_out");

} // namespace

const QStringList& overviewChartMetricKeys()
{
    static const QStringList keys = {kTokensIn,
                                     kTokensOut,
                                     QStringLiteral("conversations"),
                                     QStringLiteral("bookings"),
                                     QStringLiteral("active"),
                                     QStringLiteral("events"),
                                     QStringLiteral("total_clients"),
                                     QStringLiteral("booked_clients")};
    return keys;
}

bool isOverviewTokenMetric(const QString& key)
{
    return key == kTokensIn || key == kTokensOut;
}

QStringList normalizeOverviewMetrics(const QStringList& metrics, const QStringList& fallback)
{
    QStringList kept;
    for (const QString& key : metrics) {
        if (overviewChartMetricKeys().contains(key))
            kept.append(key);
    }
    if (kept.isEmpty())
        kept = fallback;
    return kept.mid(0, 2);
}

QStringList effectiveOverviewTokenMetrics(const QStringList& chosen, bool tokenShowInput, bool tokenShowOutput)
{
    QStringList list;
    for (const QString& key : chosen) {
        if ((key == kTokensIn && !tokenShowInput) || (key == kTokensOut && !tokenShowOutput))
            continue;
        list.append(key);
    }
    const auto ensure = [&list](const QString& key) {
        if (list.contains(key))
            return;
        if (list.size() >= 2) {
            for (QString& other : list) {
                if (!isOverviewTokenMetric(other)) {
                    other = key;
                    return;
                }
            }
            return;
        }
        list.append(key);
    };
    if (tokenShowInput)
        ensure(kTokensIn);
    if (tokenShowOutput)
        ensure(kTokensOut);
    if (!list.isEmpty())
        return list.mid(0, 2);
    // Both switches off: nothing to draw.
    QStringList flags;
    if (tokenShowInput)
        flags.append(kTokensIn);
    if (tokenShowOutput)
        flags.append(kTokensOut);
    return flags;
}

QStringList tokenMetricsFromLayoutFlags(bool tokenShowInput, bool tokenShowOutput)
{
    if (!tokenShowInput && !tokenShowOutput)
        return {kTokensIn, kTokensOut};
    QStringList list;
    if (tokenShowInput)
        list.append(kTokensIn);
    if (tokenShowOutput)
        list.append(kTokensOut);
    return list;
}

OverviewMetricsNotifier::OverviewMetricsNotifier(QString preferenceKey, QStringList defaults)
    : m_key(std::move(preferenceKey))
    , m_defaults(std::move(defaults))
{
}

QStringList OverviewMetricsNotifier::build(velplat::Ref&)
{
    try {
        const std::optional<QStringList> stored = RareveDcopedPrefs::getStringList(m_key);
        if (stored && !stored->isEmpty())
            return normalizeOverviewMetrics(*stored, m_defaults);
    } catch (...) {
        qWarning().noquote() << "[panoramica] metriche" << m_key
                             << "non lette:" << velplat::exceptionText(std::current_exception());
    }
    return m_defaults;
}

void OverviewMetricsNotifier::setMetrics(const QStringList& metrics)
{
    const QStringList next = normalizeOverviewMetrics(metrics, state());
    setState(next);
    try {
        RareveDcopedPrefs::setStringList(m_key, next);
    } catch (...) {
        qWarning().noquote() << "[panoramica] metriche" << m_key
                             << "non salvate:" << velplat::exceptionText(std::current_exception());
    }
}

const velplat::NotifierProvider<OverviewMetricsNotifier> overviewActivityChartMetricsProvider(
    QStringLiteral("overview_activity_chart_metrics"), [] {
        return std::make_unique<OverviewMetricsNotifier>(
            QStringLiteral("overview_metrics_activity"),
            QStringList{QStringLiteral("conversations"), QStringLiteral("bookings")});
    });

const velplat::NotifierProvider<OverviewMetricsNotifier> overviewTokenChartMetricsProvider(
    QStringLiteral("overview_token_chart_metrics"), [] {
        return std::make_unique<OverviewMetricsNotifier>(QStringLiteral("overview_metrics_token"),
                                                         QStringList{kTokensIn, kTokensOut});
    });

} // namespace vl::overview
