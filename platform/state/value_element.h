#pragma once
// The element of a provider whose value has type T.
//
// Equality: when T is equality-comparable, a new value equal to the current one is dropped (no
// notification, dependents are not rebuilt). When T has no operator==, every new value counts as
// a change. Values are kept behind shared pointers so a notification in flight keeps its
// previous/next pair alive whatever the listeners do.

#include "platform/state/provider_element.h"
#include "platform/state/provider_cycle_error.h"

#include <concepts>
#include <optional>

namespace velplat {

template<class T>
struct ValueListener final : ListenerNode {
    explicit ValueListener(ListenCallback<T> callback)
        : onChange(std::move(callback))
    {
    }
    ListenCallback<T> onChange;
};

namespace detail {

template<class T>
bool sameValue(const T& a, const T& b)
{
    if constexpr (std::equality_comparable<T>)
        return static_cast<bool>(a == b);
    else
        return false;
}

} // namespace detail

template<class T>
class ValueElement : public ProviderElement {
public:
    using ProviderElement::ProviderElement;

    // The current value; rethrows the error of a failed build.
    const T& value() const
    {
        rethrowIfError();
        if (!m_value)
            detail::stateContractViolated("value read before the provider was built", provider().name());
        return *m_value;
    }

    ProviderSubscription listen(ListenCallback<T> onChange, bool fireImmediately)
    {
        detail::BatchScope batch(container());
        auto node = std::make_shared<ValueListener<T>>(std::move(onChange));
        ProviderSubscription subscription = addListener(node);
        if (fireImmediately && !hasError() && m_value) {
            const ProviderBase* owner = &provider();
            enqueueNotification([node, owner, current = m_value] {
                if (node->element)
                    detail::runGuarded(*owner, "listener", [&] { node->onChange(nullptr, *current); });
            });
        }
        return subscription;
    }

    // A notifier replacing its state.
    void setValue(T next)
    {
        if (isBusy())
            detail::stateContractViolated("setState while the provider is building; return the first state from build()",
                                          provider().name());
        detail::BatchScope batch(container());
        applyValue(std::move(next));
    }

protected:
    virtual T compute() = 0;

private:
    void computeValue() final { m_pending.emplace(compute()); }

    void commitValue() final
    {
        T next = std::move(*m_pending);
        m_pending.reset();
        applyValue(std::move(next));
    }

    void applyValue(T next)
    {
        if (!hasError() && m_value && detail::sameValue(*m_value, next))
            return;
        std::shared_ptr<const T> previous = std::move(m_value);
        m_value = std::make_shared<const T>(std::move(next));
        recordChange();
        auto listeners = listenerSnapshot();
        if (!listeners.empty()) {
            const ProviderBase* owner = &provider();
            enqueueNotification([listeners = std::move(listeners), owner, previous, current = m_value] {
                for (const auto& node : listeners) {
                    if (!node->element)
                        continue; // closed after the change
                    auto& listener = static_cast<ValueListener<T>&>(*node);
                    detail::runGuarded(*owner, "listener", [&] { listener.onChange(previous.get(), *current); });
                }
            });
        }
        propagateChange();
    }

    std::shared_ptr<const T> m_value;
    std::optional<T> m_pending;
};

} // namespace velplat
