#pragma once
// The per-argument providers of a family: made on first use of an argument and kept for the
// family's life (the state itself stays in the containers, and auto-dispose still frees it).

#include <QDebug>
#include <QString>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace velplat::detail {

template<class Arg>
concept HashableArgument = std::equality_comparable<Arg> && requires(const Arg& a) {
    { std::hash<Arg>{}(a) } -> std::convertible_to<std::size_t>;
};

template<class Arg>
concept OrderedArgument = requires(const Arg& a, const Arg& b) {
    { a < b } -> std::convertible_to<bool>;
};

// "name(argument)" for diagnostics; the argument is shown when QDebug can print it.
template<class Arg>
QString familyMemberName(const QString& family, const Arg& arg)
{
    QString text;
    if constexpr (requires(QDebug debug, const Arg& a) { debug << a; })
        QDebug(&text).noquote().nospace() << arg;
    else
        text = QStringLiteral("...");
    return family + QLatin1Char('(') + text + QLatin1Char(')');
}

template<class Arg, class Member>
class FamilyMembers {
    static_assert(HashableArgument<Arg> || OrderedArgument<Arg>,
                  "a family argument needs std::hash and operator==, or operator<");
    using Map = std::conditional_t<HashableArgument<Arg>, std::unordered_map<Arg, std::unique_ptr<Member>>,
                                   std::map<Arg, std::unique_ptr<Member>>>;

public:
    template<class Make>
    const Member& get(const Arg& arg, Make&& make)
    {
        auto it = m_members.find(arg);
        if (it == m_members.end())
            it = m_members.emplace(arg, std::forward<Make>(make)()).first;
        return *it->second;
    }

private:
    Map m_members;
};

} // namespace velplat::detail
