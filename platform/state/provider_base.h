#pragma once
// The identity of a provider: a name for diagnostics, a lifetime, and how its element is made.
// Provider objects are declared once (usually as namespace-level constants) and must outlive
// every container that used them; the state itself lives in the container's elements.

#include <QString>

#include <functional>
#include <memory>

namespace velplat {

class ProviderContainer;
class ProviderElement;
class Ref;

enum class ProviderLifetime {
    KeepAlive,   // lives from first use until the container is destroyed
    AutoDispose, // disposed once nothing watches or listens to it any more
};

class ProviderBase {
public:
    ProviderBase(QString name, ProviderLifetime lifetime);
    virtual ~ProviderBase();
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const noexcept { return m_name; }
    ProviderLifetime lifetime() const noexcept { return m_lifetime; }
    bool isAutoDispose() const noexcept { return m_lifetime == ProviderLifetime::AutoDispose; }

protected:
    friend class ProviderContainer;
    virtual std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const = 0;
    // The provider whose build container.invalidate(*this) tears down: itself, or for a provider
    // made of an inner one (a future provider and its build), the inner one.
    virtual const ProviderBase& invalidationTarget() const noexcept { return *this; }

private:
    QString m_name;
    ProviderLifetime m_lifetime;
};

// A provider whose value has type T (what read, watch and listen give).
template<class T>
class ProviderListenable : public ProviderBase {
public:
    using ValueType = T;
    using ProviderBase::ProviderBase;
};

// Replaces one provider inside one container (tests): made by Provider::overrideWith,
// Provider::overrideWithValue, NotifierProvider::overrideWith or FutureProvider's overrideWith and
// overrideWithValue, handed to the container.
class ProviderOverride {
public:
    using ElementFactory = std::function<std::unique_ptr<ProviderElement>(ProviderContainer&)>;

    ProviderOverride(const ProviderBase& provider, ElementFactory factory)
        : m_provider(&provider)
        , m_factory(std::move(factory))
    {
    }

    const ProviderBase& provider() const noexcept { return *m_provider; }
    const ElementFactory& factory() const noexcept { return m_factory; }

private:
    const ProviderBase* m_provider;
    ElementFactory m_factory;
};

} // namespace velplat
