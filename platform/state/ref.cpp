#include "platform/state/ref.h"

#include "platform/state/provider_container.h"

namespace velplat {

ProviderElement& Ref::watchElement(const ProviderBase& provider)
{
    if (!m_element.m_computing && !m_element.acceptsWatchWhileRunning())
        detail::stateContractViolated("watch outside a build; use read", m_element.provider().name());
    ProviderElement& dependency = m_element.container().elementFor(provider);
    dependency.ensureFresh();
    // Recorded even when the dependency failed, so that its recovery rebuilds this provider.
    m_element.addDependency(dependency);
    return dependency;
}

void Ref::keepSubscription(ProviderSubscription subscription)
{
    m_element.m_buildSubscriptions.push_back(std::move(subscription));
}

void Ref::onDispose(std::function<void()> callback)
{
    m_element.m_disposers.push_back(std::move(callback));
}

void Ref::invalidateSelf()
{
    m_element.invalidate();
}

ProviderContainer& Ref::container() const
{
    return m_element.container();
}

} // namespace velplat
