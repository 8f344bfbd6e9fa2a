#include "vl_studio/features/overview/overview_layout_notifier.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <algorithm>

namespace vl::overview {

namespace {

const QString kKey = QStringLiteral("overview_layout_v1");

} // namespace

OverviewLayoutConfig OverviewLayoutNotifier::build(velplat::Ref&)
{
    try {
        if (const auto stored = OverviewLayoutConfig::tryParse(RareveDcopedPrefs::getString(kKey)))
            return stored->normalized();
    } catch (...) {
        qWarning().noquote() << "[panoramica] disposizione non letta:" << velplat::exceptionText(std::current_exception());
    }
    return OverviewLayoutConfig::defaults();
}

void OverviewLayoutNotifier::setConfig(const OverviewLayoutConfig& config)
{
    setState(config.normalized());
    persist();
}

bool OverviewLayoutNotifier::mostraBlocco(const QString& blockId, bool visible)
{
    if (!overviewBlockIds().contains(blockId))
        return false;
    const OverviewLayoutConfig& current = state();
    if (!visible && current.visibile(blockId) && !current.canRemoveAnyBlock())
        return false;
    setConfig(current.conVisibile(blockId, visible));
    return true;
}

void OverviewLayoutNotifier::restoreDefaults()
{
    setConfig(OverviewLayoutConfig::defaults());
}

void OverviewLayoutNotifier::sposta(int from, int to)
{
    QStringList order = state().order;
    if (from < 0 || from >= order.size())
        return;
    const QString id = order.takeAt(from);
    order.insert(std::clamp<qsizetype>(to, 0, order.size()), id);
    setConfig(state().copyWith([&order](OverviewLayoutConfig& c) { c.order = order; }));
}

void OverviewLayoutNotifier::persist()
{
    // Also when the value did not change: the stored text is always the latest state's.
    try {
        RareveDcopedPrefs::setString(kKey, state().toJsonString());
    } catch (...) {
        qWarning().noquote() << "[panoramica] disposizione non salvata:" << velplat::exceptionText(std::current_exception());
    }
}

const velplat::NotifierProvider<OverviewLayoutNotifier> overviewLayoutProvider(QStringLiteral("overview_layout"));

} // namespace vl::overview
