#pragma once
// Future providers: values loaded asynchronously (from the back end, from disk...).
//
//   inline const velplat::FutureProvider<Items> itemsProvider("items",
//       [](velplat::Ref& ref) -> QCoro::Task<Items> {
//           const QString filter = ref.watch(filterProvider);     // watch before waiting
//           auto user = ref.watchFuture(userProvider);            // "wait for user"
//           const User who = co_await user;
//           co_return co_await loadItems(who.id, filter);
//       });
//
//   container.read(itemsProvider)        // AsyncValue<Items>: loading, data or error
//   container.listen(itemsProvider, cb)  // each state change: loading -> data / error
//   co_await container.readFuture(itemsProvider)  // the Items once loaded, or the error rethrown
//
// The build starts on first use. A rebuild (a watched provider changed, invalidate) starts the
// creation function again; meanwhile the state is loading with the previous value kept, and
// whatever an earlier, replaced build produces later is ignored. Disposing the provider ignores
// its running build's result the same way (the task itself runs on: QCoro tasks cannot be
// cancelled; cancel work in ref.onDispose when it matters).
//
// Inside the creation function:
// - watch, read, listen, watchFuture and onDispose work as for other providers, also after a
//   co_await while this build is still the current one; waiting on watchFuture is the safe way to
//   wait, because it throws FutureBuildDroppedError instead of resuming a replaced build.
// - after any other co_await, do not use `ref` unless nothing can have replaced the build: a
//   rebuild or disposal may have happened meanwhile (the Ref dies with the provider). Read what
//   you need first.
// - the creation function object and its captures live until its task ends.
// - GCC 12: name a task before awaiting it when the call contains a capturing lambda.

#include "platform/state/async_value.h"
#include "platform/state/family_members.h"
#include "platform/state/future_build.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_cycle_error.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace velplat {

template<class T>
using FutureCreate = std::function<QCoro::Task<T>(Ref&)>;

namespace detail {

// The element that holds a future provider's build.
class FutureBuildOwner {
public:
    virtual ~FutureBuildOwner() = default;
    const std::shared_ptr<FutureBuildBase>& runningBuild() const noexcept { return m_running; }

protected:
    std::shared_ptr<FutureBuildBase> m_running;
};

template<class T>
class FutureSource;

// The inner provider of a FutureProvider: its value is the current build, which changes only when
// the creation function runs again. watchFuture depends on it, so a dependent rebuilds when the
// future provider rebuilds, not when a build merely completes.
template<class T>
class FutureSourceElement final : public ValueElement<std::shared_ptr<FutureBuild<T>>>, public FutureBuildOwner {
public:
    FutureSourceElement(const FutureSource<T>& source, ProviderContainer& container, FutureCreate<T> create)
        : ValueElement<std::shared_ptr<FutureBuild<T>>>(source, container)
        , m_create(std::move(create))
        , m_channel(std::make_shared<FutureChannel<T>>(FutureChannel<T>{&container, &source, source.publicName()}))
    {
    }

    ~FutureSourceElement() override
    {
        m_channel->container = nullptr;
        if (m_running)
            m_running->drop();
    }

protected:
    std::shared_ptr<FutureBuild<T>> compute() override
    {
        auto build = std::make_shared<FutureBuild<T>>(m_channel);
        m_running = build;
        this->ref().onDispose([build] { build->drop(); });
        runFutureBuild<T>(build, m_create, this->ref());
        return build;
    }

    bool acceptsWatchWhileRunning() const noexcept override
    {
        return m_running && m_running->state() == FutureBuildBase::State::Pending;
    }

private:
    FutureCreate<T> m_create;
    std::shared_ptr<FutureChannel<T>> m_channel;
};

template<class T>
class FutureSource final : public ProviderListenable<std::shared_ptr<FutureBuild<T>>> {
public:
    FutureSource(const QString& name, FutureCreate<T> create, ProviderLifetime lifetime)
        : ProviderListenable<std::shared_ptr<FutureBuild<T>>>(name + QStringLiteral(".future"), lifetime)
        , m_publicName(name)
        , m_create(std::move(create))
    {
    }

    const QString& publicName() const noexcept { return m_publicName; }

protected:
    std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const override
    {
        return std::make_unique<FutureSourceElement<T>>(*this, container, m_create);
    }

private:
    QString m_publicName;
    FutureCreate<T> m_create;
};

// The element read, watched and listened to: the current build seen as an AsyncValue, updated
// when the build completes.
template<class T>
class FutureValueElement final : public ValueElement<AsyncValue<T>> {
public:
    FutureValueElement(const ProviderBase& provider, ProviderContainer& container, const FutureSource<T>& source)
        : ValueElement<AsyncValue<T>>(provider, container)
        , m_source(source)
    {
    }

    ~FutureValueElement() override { unsubscribe(); }

protected:
    AsyncValue<T> compute() override
    {
        std::shared_ptr<FutureBuild<T>> build;
        try {
            build = this->ref().watch(m_source);
        } catch (...) {
            return AsyncValue<T>::failure(std::current_exception(), m_last);
        }
        if (build->state() == FutureBuildBase::State::Done)
            return settledValue(*build); // completed without waiting: no loading state
        m_watched = build;
        this->ref().onDispose([this] { unsubscribe(); });
        build->onSettled = [this] { publishSettled(); };
        return AsyncValue<T>::loading(m_last);
    }

private:
    AsyncValue<T> settledValue(const FutureBuild<T>& build)
    {
        if (build.error())
            return AsyncValue<T>::failure(build.error(), m_last);
        m_last = *build.value();
        return AsyncValue<T>::data(*build.value());
    }

    void publishSettled()
    {
        if (this->isBusy()) {
            // Completed from inside this provider's own refresh: publish once it is over.
            std::weak_ptr<FutureBuild<T>> weak = m_watched;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    const auto build = weak.lock();
                    if (build && build->onSettled) {
                        const std::function<void()> settled = build->onSettled;
                        settled();
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        const std::shared_ptr<FutureBuild<T>> build = m_watched;
        unsubscribe();
        this->setValue(settledValue(*build));
    }

    void unsubscribe()
    {
        if (m_watched)
            std::exchange(m_watched, {})->onSettled = nullptr;
    }

    const FutureSource<T>& m_source;
    std::shared_ptr<FutureBuild<T>> m_watched; // the pending build shown as loading
    std::optional<T> m_last;                   // the last loaded value, kept while reloading
};

} // namespace detail

template<class T>
class FutureProvider final : public ProviderListenable<AsyncValue<T>> {
public:
    using Create = FutureCreate<T>;

    FutureProvider(QString name, Create create, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : ProviderListenable<AsyncValue<T>>(std::move(name), lifetime)
        , m_source(this->name(), std::move(create), lifetime)
    {
    }

    // In the container given this override, the builds run `create` instead.
    ProviderOverride overrideWith(Create create) const
    {
        return ProviderOverride(m_source, [this, create = std::move(create)](ProviderContainer& container) {
            return std::unique_ptr<ProviderElement>(new detail::FutureSourceElement<T>(m_source, container, create));
        });
    }

    // In the container given this override, the provider has `value` at once (no loading state).
    ProviderOverride overrideWithValue(T value) const
    {
        return overrideWith([value = std::move(value)](Ref&) { return detail::readyTask<T>(value); });
    }

    const detail::FutureSource<T>& source() const noexcept { return m_source; }

protected:
    std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const override
    {
        return std::make_unique<detail::FutureValueElement<T>>(*this, container, m_source);
    }

    const ProviderBase& invalidationTarget() const noexcept override { return m_source; }

private:
    detail::FutureSource<T> m_source;
};

// One FutureProvider<T> per distinct argument; Arg needs std::hash and operator==, or operator<.
// The creation function gets the argument by reference; it stays valid until its task ends.
template<class T, class Arg>
class FutureProviderFamily {
public:
    using Create = std::function<QCoro::Task<T>(Ref&, const Arg&)>;

    FutureProviderFamily(QString name, Create create, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : m_name(std::move(name))
        , m_create(std::move(create))
        , m_lifetime(lifetime)
    {
    }
    FutureProviderFamily(const FutureProviderFamily&) = delete;
    FutureProviderFamily& operator=(const FutureProviderFamily&) = delete;

    const FutureProvider<T>& operator()(const Arg& arg) const
    {
        return m_members.get(arg, [&] {
            return std::make_unique<FutureProvider<T>>(
                detail::familyMemberName(m_name, arg),
                [create = m_create, arg](Ref& ref) { return create(ref, arg); }, m_lifetime);
        });
    }

    const QString& name() const noexcept { return m_name; }

private:
    QString m_name;
    Create m_create;
    ProviderLifetime m_lifetime;
    mutable detail::FamilyMembers<Arg, FutureProvider<T>> m_members;
};

template<class T>
QCoro::Task<T> ProviderContainer::readFuture(const FutureProvider<T>& provider)
{
    using Build = std::shared_ptr<detail::FutureBuild<T>>;
    ProviderSubscription keepAlive = listen(provider.source(), [](const Build*, const Build&) {});
    Build build = read(provider.source());
    return detail::awaitFutureBuild<T>(std::move(build), nullptr, std::move(keepAlive));
}

template<class T>
QCoro::Task<T> Ref::watchFuture(const FutureProvider<T>& provider)
{
    std::shared_ptr<detail::FutureBuild<T>> build = watch(provider.source());
    std::shared_ptr<detail::FutureBuildBase> waiter;
    if (const auto* owner = dynamic_cast<const detail::FutureBuildOwner*>(&m_element))
        waiter = owner->runningBuild();
    if (waiter && waiter == build)
        throw ProviderCycleError({provider.name(), provider.name()}); // would wait for itself
    return detail::awaitFutureBuild<T>(std::move(build), std::move(waiter), {});
}

} // namespace velplat
