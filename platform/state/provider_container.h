#pragma once
// The application-wide scope holding every provider's state. One per application (tests make
// their own). Single-threaded: every call, and every callback it makes, happens on the thread that
// created the container (the UI thread); a call from another thread stops the program.
//
//   ProviderContainer container({counterProvider.overrideWithValue(3)}); // overrides for tests
//   int n = container.read(counterProvider);                  // snapshot
//   auto sub = container.listen(counterProvider, [](const int* previous, int next) { ... });
//   container.readNotifier(todoProvider).add(item);           // a notifier's methods
//   container.invalidate(counterProvider);                    // rebuilt on next need
//   Items items = co_await container.readFuture(itemsProvider); // a future provider's value
//
// Providers are created on first use. Auto-dispose providers are disposed on the event-loop turn
// after the last watcher or listener went away, so closing and re-opening a subscription within
// one turn keeps the state. Destroying the container disposes every provider, in reverse order of
// their first build, so a provider is disposed before the providers it was built from.

#include "platform/state/value_element.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velplat {

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The current value, built if needed; rethrows the creation function's exception.
    template<class T>
    T read(const ProviderListenable<T>& provider);

    // The notifier of a notifier provider, to call its methods.
    template<class N>
    N& readNotifier(const NotifierProvider<N>& provider);

    // The value of a future provider once its current build is done, or its error rethrown;
    // follows a rebuild that happens meanwhile and keeps the provider alive while waiting
    // (see future_provider.h).
    template<class T>
    QCoro::Task<T> readFuture(const FutureProvider<T>& provider);

    // Calls onChange(previous, next) on every change until the subscription is closed or
    // destroyed; with fireImmediately, once right away with the current value (previous null).
    // Keeps an auto-dispose provider alive.
    template<class T>
    [[nodiscard]] ProviderSubscription listen(const ProviderListenable<T>& provider, ListenCallback<T> onChange,
                                              bool fireImmediately = false);

    // Tears the provider's current build down (onDispose runs) and rebuilds it on next read, or at
    // once when it or a dependent has listeners. Dependents are rebuilt when the new value differs.
    // Does nothing for a provider that does not exist in this container.
    void invalidate(const ProviderBase& provider);

    // invalidate, then read.
    template<class T>
    T refresh(const ProviderListenable<T>& provider);

private:
    friend class ProviderElement;
    friend class Ref;
    friend class BusyGuard;
    friend class detail::BatchScope;

    ProviderElement& elementFor(const ProviderBase& provider);
    ProviderElement& readElement(const ProviderBase& provider);
    ProviderElement* find(const ProviderBase& provider) const;

    void checkThread() const;
    void beginBatch();
    void endBatch();
    void enqueue(std::function<void()> job);
    void enqueueRefresh(const ProviderBase& provider);
    void scheduleDisposeCheck(const ProviderBase& provider);
    void processDisposals();
    void pushBusy(ProviderElement& element);
    void popBusy();
    QStringList cyclePath(const ProviderElement& reentered) const;
    quint64 nextOrder();

    struct Private;
    const std::unique_ptr<Private> m_d;
};

template<class T>
T ProviderContainer::read(const ProviderListenable<T>& provider)
{
    return static_cast<ValueElement<T>&>(readElement(provider)).value();
}

template<class T>
ProviderSubscription ProviderContainer::listen(const ProviderListenable<T>& provider, ListenCallback<T> onChange,
                                               bool fireImmediately)
{
    auto& element = static_cast<ValueElement<T>&>(elementFor(provider));
    element.ensureFresh();
    return element.listen(std::move(onChange), fireImmediately);
}

template<class T>
T ProviderContainer::refresh(const ProviderListenable<T>& provider)
{
    invalidate(provider);
    return read(provider);
}

template<class T>
T Ref::watch(const ProviderListenable<T>& provider)
{
    return static_cast<ValueElement<T>&>(watchElement(provider)).value();
}

template<class T>
T Ref::read(const ProviderListenable<T>& provider)
{
    return container().read(provider);
}

template<class T>
void Ref::listen(const ProviderListenable<T>& provider, ListenCallback<T> onChange, bool fireImmediately)
{
    keepSubscription(container().listen(provider, std::move(onChange), fireImmediately));
}

} // namespace velplat
