#pragma once
// A listener's registration on one provider. Destroying the subscription (or close()) stops the
// listening; a subscription outliving its container simply does nothing.

#include <memory>

namespace velplat {

class ProviderElement;

// One registered listener; the element holds it, subscriptions refer to it weakly.
struct ListenerNode {
    virtual ~ListenerNode() = default;
    ProviderElement* element = nullptr; // null once closed or once the element is gone
};

class ProviderSubscription {
public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(std::weak_ptr<ListenerNode> node);
    ~ProviderSubscription();

    ProviderSubscription(ProviderSubscription&& other) noexcept;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;

    void close();
    bool isActive() const;

private:
    std::weak_ptr<ListenerNode> m_node;
};

} // namespace velplat
