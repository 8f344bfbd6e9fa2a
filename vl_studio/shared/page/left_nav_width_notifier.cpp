#include "vl_studio/shared/page/left_nav_width_notifier.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <algorithm>

namespace vl {

LeftNavWidthNotifier::LeftNavWidthNotifier(const QString& nome, double partenza, double minima, double massima)
    : m_chiave(kLeftNavWidthPrefix + QLatin1Char('_') + nome)
    , m_partenza(partenza)
    , m_minima(minima)
    , m_massima(std::max(minima, massima))
{
}

double LeftNavWidthNotifier::build(velplat::Ref&)
{
    // Read at once: the navigation is drawn at its stored width from its first frame.
    const std::optional<double> stored = RareveDcopedPrefs::getDouble(m_chiave);
    if (!stored)
        return m_partenza;
    return std::clamp(*stored, m_minima, m_massima);
}

void LeftNavWidthNotifier::resize(double distanza)
{
    const double next = std::clamp(state() + distanza, m_minima, m_massima);
    if (next == state())
        return;
    setState(next);
    RareveDcopedPrefs::setDouble(m_chiave, next);
}

void LeftNavWidthNotifier::reimposta()
{
    resize(m_partenza - state());
}

} // namespace vl
