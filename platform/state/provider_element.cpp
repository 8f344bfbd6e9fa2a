#include "platform/state/provider_element.h"

#include "platform/state/provider_container.h"
#include "platform/state/provider_cycle_error.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <algorithm>

namespace velplat {

namespace {


} // namespace

namespace detail {

BatchScope::BatchScope(ProviderContainer& container)
    : m_container(container)
{
    m_container.checkThread();
    m_container.beginBatch();
}

BatchScope::~BatchScope()
{
    m_container.endBatch();
}

void runGuarded(const ProviderBase& provider, const char* what, const std::function<void()>& callback)
{
    try {
        callback();
    } catch (...) {
        qWarning().noquote() << "[state]" << what << "of" << provider.name()
                             << "threw:" << exceptionText(std::current_exception());
    }
}

} // namespace detail

// Puts the element on the container's build stack for the length of a check or build.
class BusyGuard {
public:
    explicit BusyGuard(ProviderElement& element)
        : m_element(element)
    {
        m_element.m_busy = true;
        m_element.m_container.pushBusy(m_element);
    }
    ~BusyGuard()
    {
        m_element.m_container.popBusy();
        m_element.m_busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    ProviderElement& m_element;
};

ProviderElement::ProviderElement(const ProviderBase& provider, ProviderContainer& container)
    : m_provider(provider)
    , m_container(container)
    , m_ref(*this)
{
}

ProviderElement::~ProviderElement()
{
    for (const auto& node : m_listeners)
        node->element = nullptr;
}

void ProviderElement::ensureFresh()
{
    if (m_busy)
        throw ProviderCycleError(m_container.cyclePath(*this));
    if (m_freshness == Freshness::Clean)
        return;
    detail::BatchScope batch(m_container);
    BusyGuard busy(*this);
    if (m_freshness == Freshness::Check) {
        bool changed = false;
        // Only this element's own rebuild edits m_dependencies, and it cannot start while busy.
        for (const auto& [dependency, seenVersion] : m_dependencies) {
            try {
                dependency->ensureFresh();
            } catch (const ProviderCycleError&) {
                changed = true; // the rebuild below meets the cycle again and keeps it as its error
            }
            if (changed || dependency->m_version != seenVersion) {
                changed = true;
                break;
            }
        }
        if (!changed && m_freshness == Freshness::Check) {
            m_freshness = Freshness::Clean;
            return;
        }
    }
    rebuild();
}

void ProviderElement::rebuild()
{
    tearDownBuild();
    detachDependencies();
    // Clean before computing: a watched provider changing during the build marks it again.
    m_freshness = Freshness::Clean;
    std::exception_ptr error;
    m_computing = true;
    try {
        computeValue();
    } catch (...) {
        error = std::current_exception();
    }
    m_computing = false;
    if (m_order == 0)
        m_order = m_container.nextOrder();
    if (error)
        fail(error);
    else
        commitValue();
}

void ProviderElement::fail(std::exception_ptr error)
{
    qWarning().noquote() << "[state]" << m_provider.name() << "failed to build:" << exceptionText(error);
    m_error = std::move(error);
    ++m_version;
    propagateChange();
}

void ProviderElement::rethrowIfError() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

void ProviderElement::recordChange()
{
    m_error = nullptr;
    ++m_version;
}

void ProviderElement::propagateChange()
{
    for (ProviderElement* dependent : m_dependents)
        dependent->markCheck();
}

void ProviderElement::markCheck()
{
    if (m_freshness != Freshness::Clean)
        return; // already marked, and so are its dependents
    m_freshness = Freshness::Check;
    if (!m_listeners.empty())
        m_container.enqueueRefresh(m_provider);
    for (ProviderElement* dependent : m_dependents)
        dependent->markCheck();
}

void ProviderElement::invalidate()
{
    if (m_busy)
        detail::stateContractViolated("invalidated while building", m_provider.name());
    detail::BatchScope batch(m_container);
    tearDownBuild();
    if (m_freshness == Freshness::Dirty)
        return;
    m_freshness = Freshness::Dirty;
    if (!m_listeners.empty())
        m_container.enqueueRefresh(m_provider);
    for (ProviderElement* dependent : m_dependents)
        dependent->markCheck();
}

void ProviderElement::enqueueNotification(std::function<void()> job)
{
    m_container.enqueue(std::move(job));
}

void ProviderElement::addDependency(ProviderElement& dependency)
{
    for (auto& [known, seenVersion] : m_dependencies) {
        if (known == &dependency) {
            seenVersion = dependency.m_version;
            return;
        }
    }
    m_dependencies.emplace_back(&dependency, dependency.m_version);
    dependency.m_dependents.push_back(this);
}

void ProviderElement::detachDependencies()
{
    const auto dependencies = std::exchange(m_dependencies, {});
    for (const auto& [dependency, seenVersion] : dependencies) {
        std::erase(dependency->m_dependents, this);
        dependency->maybeScheduleDispose();
    }
}

void ProviderElement::tearDownBuild()
{
    // Reverse order of registration, like destructors: later resources may rely on earlier ones.
    const auto disposers = std::exchange(m_disposers, {});
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it)
        detail::runGuarded(m_provider, "onDispose", *it);
    auto subscriptions = std::exchange(m_buildSubscriptions, {});
    subscriptions.clear();
}

ProviderSubscription ProviderElement::addListener(std::shared_ptr<ListenerNode> node)
{
    m_container.checkThread();
    node->element = this;
    m_listeners.push_back(node);
    return ProviderSubscription(node);
}

void ProviderElement::removeListener(ListenerNode& node)
{
    m_container.checkThread();
    node.element = nullptr;
    std::erase_if(m_listeners, [&](const auto& candidate) { return candidate.get() == &node; });
    maybeScheduleDispose();
}

void ProviderElement::maybeScheduleDispose()
{
    if (m_provider.isAutoDispose() && !hasObservers())
        m_container.scheduleDisposeCheck(m_provider);
}

void ProviderElement::dispose()
{
    tearDownBuild();
    detachDependencies();
    for (const auto& node : m_listeners)
        node->element = nullptr;
    m_listeners.clear();
    // Only at container destruction can dependents remain; keep their bookkeeping consistent.
    for (ProviderElement* dependent : std::exchange(m_dependents, {}))
        std::erase_if(dependent->m_dependencies, [&](const auto& entry) { return entry.first == this; });
}

} // namespace velplat
