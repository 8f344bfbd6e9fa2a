#pragma once
// Providers of plain values and their families.
//
//   inline const velplat::Provider<QString> titleProvider("title", [](velplat::Ref& ref) {
//       return ref.watch(userProvider).name;
//   });
//   inline const velplat::ProviderFamily<Item, qint64> itemProvider("item",
//       [](velplat::Ref& ref, const qint64& id) { return loadItem(ref, id); },
//       velplat::ProviderLifetime::AutoDispose);
//   container.read(itemProvider(42));

#include "platform/state/family_members.h"
#include "platform/state/provider_container.h"

namespace velplat {

template<class T>
class ValueProviderElement final : public ValueElement<T> {
public:
    using Create = std::function<T(Ref&)>;

    ValueProviderElement(const ProviderBase& provider, ProviderContainer& container, Create create)
        : ValueElement<T>(provider, container)
        , m_create(std::move(create))
    {
    }

protected:
    T compute() override { return m_create(this->ref()); }

private:
    Create m_create;
};

template<class T>
class Provider final : public ProviderListenable<T> {
public:
    using Create = std::function<T(Ref&)>;

    Provider(QString name, Create create, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : ProviderListenable<T>(std::move(name), lifetime)
        , m_create(std::move(create))
    {
    }

    // In the container given this override, the provider is built by `create` instead.
    ProviderOverride overrideWith(Create create) const
    {
        return ProviderOverride(*this, [this, create = std::move(create)](ProviderContainer& container) {
            return std::unique_ptr<ProviderElement>(new ValueProviderElement<T>(*this, container, create));
        });
    }

    // In the container given this override, the provider's value is `value` until invalidated
    // (which gives `value` again).
    ProviderOverride overrideWithValue(T value) const
    {
        return overrideWith([value = std::move(value)](Ref&) { return value; });
    }

protected:
    std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const override
    {
        return std::make_unique<ValueProviderElement<T>>(*this, container, m_create);
    }

private:
    Create m_create;
};

// One Provider<T> per distinct argument; Arg needs std::hash and operator==, or operator<.
template<class T, class Arg>
class ProviderFamily {
public:
    using Create = std::function<T(Ref&, const Arg&)>;

    ProviderFamily(QString name, Create create, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : m_name(std::move(name))
        , m_create(std::move(create))
        , m_lifetime(lifetime)
    {
    }
    ProviderFamily(const ProviderFamily&) = delete;
    ProviderFamily& operator=(const ProviderFamily&) = delete;

    const Provider<T>& operator()(const Arg& arg) const
    {
        return m_members.get(arg, [&] {
            return std::make_unique<Provider<T>>(
                detail::familyMemberName(m_name, arg),
                [create = m_create, arg](Ref& ref) { return create(ref, arg); }, m_lifetime);
        });
    }

    const QString& name() const noexcept { return m_name; }

private:
    QString m_name;
    Create m_create;
    ProviderLifetime m_lifetime;
    mutable detail::FamilyMembers<Arg, Provider<T>> m_members;
};

} // namespace velplat
