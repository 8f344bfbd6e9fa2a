#pragma once
// The type-erased life of one provider inside one container: building, dependencies, listeners,
// invalidation and disposal. ValueElement<T> adds the value. UI thread only.
//
// Freshness follows a push-then-pull scheme: a change marks every transitive dependent "check";
// reading an element in "check" first brings its dependencies up to date and rebuilds only if one
// of them really changed (its version moved). Elements with listeners are refreshed right away so
// their listeners hear the new value; the others wait for their next read.
//
// Listener callbacks never run in the middle of a build: changes queue their notifications and the
// container delivers them when the outermost operation (read, setState, invalidate...) ends.

#include "platform/state/provider_base.h"
#include "platform/state/provider_subscription.h"
#include "platform/state/ref.h"

#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velplat {

namespace detail {

// Groups the work of one operation on the container: queued notifications and refreshes run when
// the outermost scope ends. Also checks the calling thread.
class BatchScope {
public:
    explicit BatchScope(ProviderContainer& container);
    ~BatchScope();
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    ProviderContainer& m_container;
};

// Runs a user callback; an exception escaping it is logged, not propagated into the container.
void runGuarded(const ProviderBase& provider, const char* what, const std::function<void()>& callback);

} // namespace detail

class ProviderElement {
public:
    ProviderElement(const ProviderBase& provider, ProviderContainer& container);
    virtual ~ProviderElement();
    ProviderElement(const ProviderElement&) = delete;
    ProviderElement& operator=(const ProviderElement&) = delete;

    const ProviderBase& provider() const noexcept { return m_provider; }
    ProviderContainer& container() const noexcept { return m_container; }
    Ref& ref() noexcept { return m_ref; }

    // Brings the value up to date (builds on first use). Throws ProviderCycleError when the element
    // is already being built or checked further up the stack.
    void ensureFresh();
    // Rethrows the exception of the last build, if it failed.
    void rethrowIfError() const;
    // Tears the current build down (onDispose runs now) and rebuilds on next need.
    void invalidate();

    bool isBusy() const noexcept { return m_busy; }
    bool hasObservers() const noexcept { return !m_listeners.empty() || !m_dependents.empty(); }

    ProviderSubscription addListener(std::shared_ptr<ListenerNode> node);
    void removeListener(ListenerNode& node);

protected:
    // Runs the creation function; may throw (the element then holds the error).
    virtual void computeValue() = 0;
    // Publishes what computeValue produced (see ValueElement).
    virtual void commitValue() = 0;

    bool hasError() const noexcept { return static_cast<bool>(m_error); }
    // Whether Ref::watch may add dependencies outside computeValue: a future provider's creation
    // function goes on after its first co_await, while its build is still running.
    virtual bool acceptsWatchWhileRunning() const noexcept { return false; }
    // A new value replaced the old one: clears the error and moves the version on.
    void recordChange();
    // Marks the dependents for checking and queues the refresh of the observed ones.
    void propagateChange();
    std::vector<std::shared_ptr<ListenerNode>> listenerSnapshot() const { return m_listeners; }
    // Queues a notification; delivered when the current operation ends.
    void enqueueNotification(std::function<void()> job);

private:
    friend class Ref;
    friend class ProviderContainer;
    friend class BusyGuard;

    enum class Freshness { Clean, Check, Dirty };

    void rebuild();
    void fail(std::exception_ptr error);
    void markCheck();
    void addDependency(ProviderElement& dependency);
    void detachDependencies();
    void tearDownBuild();
    void maybeScheduleDispose();
    void dispose();

    const ProviderBase& m_provider;
    ProviderContainer& m_container;
    Ref m_ref;
    Freshness m_freshness = Freshness::Dirty;
    bool m_busy = false;      // on the container's build stack (building or checking)
    bool m_computing = false; // inside the creation function: watch is allowed
    quint64 m_version = 0;    // moves on every change of value or error
    quint64 m_order = 0;      // order of first completed build; disposal runs in reverse
    std::exception_ptr m_error;
    std::vector<std::pair<ProviderElement*, quint64>> m_dependencies; // watched, with the version seen
    std::vector<ProviderElement*> m_dependents;
    std::vector<std::shared_ptr<ListenerNode>> m_listeners;
    std::vector<std::function<void()>> m_disposers;
    std::vector<ProviderSubscription> m_buildSubscriptions; // from Ref::listen
};

} // namespace velplat
