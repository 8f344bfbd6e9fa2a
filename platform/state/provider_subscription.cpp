#include "platform/state/provider_subscription.h"

#include "platform/state/provider_element.h"

namespace velplat {

ProviderSubscription::ProviderSubscription(std::weak_ptr<ListenerNode> node)
    : m_node(std::move(node))
{
}

ProviderSubscription::~ProviderSubscription()
{
    close();
}

ProviderSubscription::ProviderSubscription(ProviderSubscription&& other) noexcept
    : m_node(std::move(other.m_node))
{
    other.m_node.reset();
}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept
{
    if (this != &other) {
        close();
        m_node = std::move(other.m_node);
        other.m_node.reset();
    }
    return *this;
}

void ProviderSubscription::close()
{
    const std::shared_ptr<ListenerNode> node = m_node.lock();
    m_node.reset();
    if (node && node->element)
        node->element->removeListener(*node);
}

bool ProviderSubscription::isActive() const
{
    const std::shared_ptr<ListenerNode> node = m_node.lock();
    return node && node->element;
}

} // namespace velplat
