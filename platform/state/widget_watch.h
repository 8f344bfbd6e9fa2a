#pragma once
// Ties a provider subscription to a QObject (usually a screen widget): it ends when the object is
// deleted, so no callback reaches a dead widget.
//
//   velplat::watchFromWidget(this, container, cartProvider, [this](const Cart& cart) { refresh(cart); });
//
// onChange runs once right away with the current value (a widget wants its first state too), then
// on every change. Deleting the returned holder stops watching earlier. If a member's destructor
// of the owner changes the watched state, close earlier: the holder dies with QObject's children,
// after the owner's own members.

#include "platform/state/provider_container.h"

#include <QObject>

#include <functional>
#include <type_traits>

namespace velplat {

class SubscriptionHolder final : public QObject {
public:
    SubscriptionHolder(QObject* owner, ProviderSubscription subscription);
    ~SubscriptionHolder() override;

private:
    ProviderSubscription m_subscription;
};

template<class T>
QObject* watchFromWidget(QObject* owner, ProviderContainer& container, const ProviderListenable<T>& provider,
                         std::type_identity_t<std::function<void(const T&)>> onChange)
{
    if (!owner)
        detail::stateContractViolated("watchFromWidget needs an owner", provider.name());
    ProviderSubscription subscription = container.listen(
        provider, [onChange = std::move(onChange)](const T*, const T& next) { onChange(next); }, true);
    return new SubscriptionHolder(owner, std::move(subscription));
}

} // namespace velplat
