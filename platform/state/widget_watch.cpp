#include "platform/state/widget_watch.h"

namespace velplat {

SubscriptionHolder::SubscriptionHolder(QObject* owner, ProviderSubscription subscription)
    : QObject(owner)
    , m_subscription(std::move(subscription))
{
    setObjectName(QStringLiteral("velplat_subscription"));
}

SubscriptionHolder::~SubscriptionHolder() = default;

} // namespace velplat
