#include "platform/state/provider_container.h"

#include <QDebug>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace velplat {

struct ProviderContainer::Private {
    QThread* thread = QThread::currentThread();
    std::unordered_map<const ProviderBase*, ProviderOverride::ElementFactory> overrides;
    std::unordered_map<const ProviderBase*, std::unique_ptr<ProviderElement>> elements;
    std::vector<ProviderElement*> busy; // elements being built or checked, outermost first
    std::deque<std::function<void()>> jobs;
    int batchDepth = 0;
    bool flushing = false;
    std::vector<const ProviderBase*> disposeCandidates;
    bool disposePosted = false;
    quint64 lastOrder = 0;
    bool disposing = false;
    // Receives the queued disposal pass; destroying it drops a pass still pending.
    QObject context;
};

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : m_d(std::make_unique<Private>())
{
    for (auto& entry : overrides) {
        const bool added = m_d->overrides.emplace(&entry.provider(), entry.factory()).second;
        if (!added)
            detail::stateContractViolated("provider overridden twice", entry.provider().name());
    }
}

ProviderContainer::~ProviderContainer()
{
    checkThread();
    m_d->disposing = true;
    std::vector<ProviderElement*> elements;
    elements.reserve(m_d->elements.size());
    for (const auto& [provider, element] : m_d->elements)
        elements.push_back(element.get());
    // Never-finished builds (order 0) count as the newest.
    const auto rank = [](const ProviderElement* e) { return e->m_order == 0 ? ~quint64(0) : e->m_order; };
    std::sort(elements.begin(), elements.end(),
              [&](const ProviderElement* a, const ProviderElement* b) { return rank(a) > rank(b); });
    for (ProviderElement* element : elements)
        element->dispose();
    m_d->jobs.clear();
    m_d->elements.clear();
}

void ProviderContainer::invalidate(const ProviderBase& provider)
{
    checkThread();
    if (ProviderElement* element = find(provider.invalidationTarget()))
        element->invalidate();
}

ProviderElement& ProviderContainer::elementFor(const ProviderBase& provider)
{
    checkThread();
    if (ProviderElement* element = find(provider))
        return *element;
    if (m_d->disposing)
        detail::stateContractViolated("provider created while the container is being destroyed", provider.name());
    const auto override = m_d->overrides.find(&provider);
    std::unique_ptr<ProviderElement> element =
        override != m_d->overrides.end() ? override->second(*this) : provider.createElement(*this);
    if (!element || &element->provider() != &provider)
        detail::stateContractViolated("override made an element for another provider", provider.name());
    return *m_d->elements.emplace(&provider, std::move(element)).first->second;
}

ProviderElement& ProviderContainer::readElement(const ProviderBase& provider)
{
    ProviderElement& element = elementFor(provider);
    element.ensureFresh();
    // A plain read does not keep an auto-dispose provider alive.
    element.maybeScheduleDispose();
    return element;
}

ProviderElement* ProviderContainer::find(const ProviderBase& provider) const
{
    const auto it = m_d->elements.find(&provider);
    return it == m_d->elements.end() ? nullptr : it->second.get();
}

void ProviderContainer::checkThread() const
{
    if (QThread::currentThread() != m_d->thread)
        detail::stateContractViolated("container used from a thread other than the one that created it");
}

void ProviderContainer::beginBatch()
{
    ++m_d->batchDepth;
}

void ProviderContainer::endBatch()
{
    if (--m_d->batchDepth > 0 || m_d->flushing)
        return;
    // Jobs queued by jobs (a listener changing another provider) run in this same loop, in order.
    m_d->flushing = true;
    while (!m_d->jobs.empty()) {
        std::function<void()> job = std::move(m_d->jobs.front());
        m_d->jobs.pop_front();
        ++m_d->batchDepth;
        try {
            job();
        } catch (const std::exception& e) {
            qWarning().noquote() << "[state] queued work failed:" << e.what();
        } catch (...) {
            qWarning().noquote() << "[state] queued work failed";
        }
        --m_d->batchDepth;
    }
    m_d->flushing = false;
}

void ProviderContainer::enqueue(std::function<void()> job)
{
    if (m_d->disposing)
        return;
    if (m_d->batchDepth == 0)
        detail::stateContractViolated("work queued outside an operation");
    m_d->jobs.push_back(std::move(job));
}

void ProviderContainer::enqueueRefresh(const ProviderBase& provider)
{
    enqueue([this, key = &provider] {
        if (ProviderElement* element = find(*key))
            element->ensureFresh();
    });
}

void ProviderContainer::scheduleDisposeCheck(const ProviderBase& provider)
{
    if (m_d->disposing)
        return;
    if (std::find(m_d->disposeCandidates.begin(), m_d->disposeCandidates.end(), &provider)
        == m_d->disposeCandidates.end())
        m_d->disposeCandidates.push_back(&provider);
    if (m_d->disposePosted)
        return;
    m_d->disposePosted = true;
    QMetaObject::invokeMethod(&m_d->context, [this] { processDisposals(); }, Qt::QueuedConnection);
}

void ProviderContainer::processDisposals()
{
    m_d->disposePosted = false;
    detail::BatchScope batch(*this);
    // Disposing one provider may leave its dependencies unobserved: they join the same pass.
    while (!m_d->disposeCandidates.empty()) {
        const ProviderBase* key = m_d->disposeCandidates.front();
        m_d->disposeCandidates.erase(m_d->disposeCandidates.begin());
        ProviderElement* element = find(*key);
        if (!element || !key->isAutoDispose() || element->hasObservers() || element->isBusy())
            continue; // watched again since, or already gone
        element->dispose();
        m_d->elements.erase(key);
    }
}

void ProviderContainer::pushBusy(ProviderElement& element)
{
    m_d->busy.push_back(&element);
}

void ProviderContainer::popBusy()
{
    m_d->busy.pop_back();
}

QStringList ProviderContainer::cyclePath(const ProviderElement& reentered) const
{
    QStringList names;
    const auto start = std::find(m_d->busy.begin(), m_d->busy.end(), &reentered);
    for (auto it = start; it != m_d->busy.end(); ++it)
        names << (*it)->provider().name();
    names << reentered.provider().name();
    return names;
}

quint64 ProviderContainer::nextOrder()
{
    return ++m_d->lastOrder;
}

} // namespace velplat
