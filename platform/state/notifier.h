#pragma once
// Notifiers: objects that own one state value and replace it whole.
//
//   class CounterNotifier : public velplat::Notifier<int> {
//   public:
//       int build(velplat::Ref&) override { return 0; }
//       void increment() { setState(state() + 1); }
//   };
//   inline const velplat::NotifierProvider<CounterNotifier> counterProvider("counter");
//
//   container.readNotifier(counterProvider).increment(); // methods
//   container.read(counterProvider);                     // the state (an int)
//
// setState notifies listeners and dependents when the new state differs from the current one
// (see ValueElement for the equality rule). The notifier object lives as long as its provider's
// element; build() runs again, on the same object, when the provider is invalidated or a provider
// it watched changes, and its result replaces the state.

#include "platform/state/family_members.h"
#include "platform/state/provider_container.h"

#include <type_traits>

namespace velplat {

template<class N>
class NotifierElement;

template<class T>
class Notifier {
public:
    using StateType = T;

    Notifier() = default;
    virtual ~Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // The first state; may watch other providers.
    virtual T build(Ref& ref) = 0;

protected:
    // The current state (rethrows the error of a failed build). The reference is valid until the
    // next setState.
    const T& state() const { return attached().value(); }
    // Replaces the state; not allowed inside build().
    void setState(T next) { attached().setValue(std::move(next)); }
    Ref& ref() const { return attached().ref(); }

private:
    template<class>
    friend class NotifierElement;

    ValueElement<T>& attached() const
    {
        if (!m_element)
            detail::stateContractViolated("notifier used before its provider created it");
        return *m_element;
    }

    ValueElement<T>* m_element = nullptr;
};

template<class N>
class NotifierElement final : public ValueElement<typename N::StateType> {
public:
    using State = typename N::StateType;
    using Factory = std::function<std::unique_ptr<N>()>;

    NotifierElement(const ProviderBase& provider, ProviderContainer& container, Factory factory)
        : ValueElement<State>(provider, container)
        , m_factory(std::move(factory))
    {
    }

    // After ensureFresh; rethrows when even making the notifier failed.
    N& notifier()
    {
        if (!m_notifier)
            this->rethrowIfError();
        if (!m_notifier)
            detail::stateContractViolated("notifier read before the provider was built", this->provider().name());
        return *m_notifier;
    }

protected:
    State compute() override
    {
        if (!m_notifier) {
            std::unique_ptr<N> made = m_factory();
            static_cast<Notifier<State>&>(*made).m_element = this;
            m_notifier = std::move(made);
        }
        return static_cast<Notifier<State>&>(*m_notifier).build(this->ref());
    }

private:
    Factory m_factory;
    std::unique_ptr<N> m_notifier;
};

template<class N>
class NotifierProvider final : public ProviderListenable<typename N::StateType> {
    static_assert(std::is_base_of_v<Notifier<typename N::StateType>, N>, "N must derive from Notifier<N::StateType>");

public:
    using State = typename N::StateType;
    using Factory = std::function<std::unique_ptr<N>()>;

    explicit NotifierProvider(QString name, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        requires std::default_initializable<N>
        : NotifierProvider(std::move(name), [] { return std::make_unique<N>(); }, lifetime)
    {
    }

    NotifierProvider(QString name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : ProviderListenable<State>(std::move(name), lifetime)
        , m_factory(std::move(factory))
    {
    }

    // In the container given this override, the notifier comes from `factory` (a fake, a
    // notifier with a given first state...).
    ProviderOverride overrideWith(Factory factory) const
    {
        return ProviderOverride(*this, [this, factory = std::move(factory)](ProviderContainer& container) {
            return std::unique_ptr<ProviderElement>(new NotifierElement<N>(*this, container, factory));
        });
    }

protected:
    std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const override
    {
        return std::make_unique<NotifierElement<N>>(*this, container, m_factory);
    }

private:
    Factory m_factory;
};

// One NotifierProvider<N> per distinct argument; by default N is made from the argument.
template<class N, class Arg>
class NotifierProviderFamily {
public:
    using Factory = std::function<std::unique_ptr<N>(const Arg&)>;

    explicit NotifierProviderFamily(QString name, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        requires std::constructible_from<N, const Arg&>
        : NotifierProviderFamily(std::move(name), [](const Arg& arg) { return std::make_unique<N>(arg); }, lifetime)
    {
    }

    NotifierProviderFamily(QString name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : m_name(std::move(name))
        , m_factory(std::move(factory))
        , m_lifetime(lifetime)
    {
    }
    NotifierProviderFamily(const NotifierProviderFamily&) = delete;
    NotifierProviderFamily& operator=(const NotifierProviderFamily&) = delete;

    const NotifierProvider<N>& operator()(const Arg& arg) const
    {
        return m_members.get(arg, [&] {
            return std::make_unique<NotifierProvider<N>>(
                detail::familyMemberName(m_name, arg), [factory = m_factory, arg] { return factory(arg); }, m_lifetime);
        });
    }

    const QString& name() const noexcept { return m_name; }

private:
    QString m_name;
    Factory m_factory;
    ProviderLifetime m_lifetime;
    mutable detail::FamilyMembers<Arg, NotifierProvider<N>> m_members;
};

template<class N>
N& ProviderContainer::readNotifier(const NotifierProvider<N>& provider)
{
    return static_cast<NotifierElement<N>&>(readElement(provider)).notifier();
}

template<class N>
N& Ref::readNotifier(const NotifierProvider<N>& provider)
{
    return container().readNotifier(provider);
}

} // namespace velplat
