#pragma once
// What a creation function (and a notifier) sees of the container while it builds its provider.
//
//   watch(p)        the value of p, and this provider is rebuilt when p changes or is invalidated
//                   (only while building: the dependencies are collected anew on every build)
//   read(p)         the value of p without depending on it
//   listen(p, cb)   cb(previous, next) on each change of p, until this provider rebuilds or dies
//   onDispose(fn)   fn runs when this build is torn down: invalidation, rebuild or disposal
//   invalidateSelf  marks this provider for rebuilding (not while it is building)
//   watchFuture(p)  a task giving the value of the future provider p once loaded (its error
//                   rethrown), and this provider is rebuilt when p rebuilds (future_provider.h)
//
// A Ref must not be used after its provider's onDispose callbacks have run: callbacks that capture
// it (timers, replies) are cancelled in onDispose.

#include "platform/state/provider_base.h"

#include <functional>
#include <type_traits>

namespace QCoro {
template<typename T>
class Task;
} // namespace QCoro

namespace velplat {

template<class N>
class NotifierProvider;
template<class T>
class FutureProvider;
class ProviderSubscription;

// A listener: `previous` is null when there was no earlier value (fireImmediately).
// Wrapped in type_identity so that a lambda can be passed where T is deduced from the provider.
template<class T>
using ListenCallback = std::type_identity_t<std::function<void(const T* previous, const T& next)>>;

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    template<class T>
    T watch(const ProviderListenable<T>& provider);
    template<class T>
    T read(const ProviderListenable<T>& provider);
    template<class N>
    N& readNotifier(const NotifierProvider<N>& provider);
    template<class T>
    void listen(const ProviderListenable<T>& provider, ListenCallback<T> onChange, bool fireImmediately = false);
    // Inside a future provider's creation function: waits for p's value (see future_provider.h).
    template<class T>
    QCoro::Task<T> watchFuture(const FutureProvider<T>& provider);

    void onDispose(std::function<void()> callback);
    void invalidateSelf();
    ProviderContainer& container() const;

private:
    friend class ProviderElement;
    explicit Ref(ProviderElement& element)
        : m_element(element)
    {
    }

    ProviderElement& watchElement(const ProviderBase& provider);
    void keepSubscription(ProviderSubscription subscription);

    ProviderElement& m_element;
};

} // namespace velplat
