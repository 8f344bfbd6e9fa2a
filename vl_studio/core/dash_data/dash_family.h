#pragma once
// A future provider per key that remembers every key it made, so that the whole family can be
// thrown away at once (a session change must not leave one month or one chat behind).

#include "platform/state/future_provider.h"
#include "platform/state/provider_container.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace vl {

template<class T, class Arg>
class DashFamily {
public:
    using Create = std::function<QCoro::Task<T>(velplat::Ref&, const Arg&)>;

    DashFamily(QString name, Create create)
        : m_name(std::move(name))
        , m_create(std::move(create))
    {
    }
    DashFamily(const DashFamily&) = delete;
    DashFamily& operator=(const DashFamily&) = delete;

    // The member of `arg`; the same object for equal keys.
    const velplat::FutureProvider<T>& operator()(const Arg& arg) const
    {
        auto it = m_members.find(arg);
        if (it == m_members.end()) {
            auto member = std::make_unique<velplat::FutureProvider<T>>(
                velplat::detail::familyMemberName(m_name, arg),
                [create = m_create, arg](velplat::Ref& ref) { return create(ref, arg); });
            it = m_members.emplace(arg, std::move(member)).first;
        }
        return *it->second;
    }

    // Throws away every member made so far.
    void invalidateAll(velplat::ProviderContainer& container) const
    {
        for (const auto& [arg, member] : m_members)
            container.invalidate(*member);
    }

    const QString& name() const noexcept { return m_name; }

private:
    QString m_name;
    Create m_create;
    mutable std::map<Arg, std::unique_ptr<velplat::FutureProvider<T>>> m_members;
};

} // namespace vl
