#pragma once
// The state of a value that arrives asynchronously: loading, data or error. What a FutureProvider
// gives to read, watch and listen.
//
//   const AsyncValue<Items> items = ref.watch(itemsProvider);
//   if (items.hasError()) ...                       // the load failed (error() has the exception)
//   const Items shown = items.valueOrNull().value_or(Items{}); // empty while loading or failed
//
// A reload keeps the last value: loading(previous) and failure(error, previous) still answer
// hasValue() and valueOrNull() with it, so a screen can keep showing its list while it reloads.

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace velplat {

// value() of an AsyncValue that is still loading and has no earlier value.
class AsyncValueLoadingError : public std::logic_error {
public:
    AsyncValueLoadingError();
};

template<class T>
class AsyncValue {
public:
    using ValueType = T;

    // Loading, optionally keeping the value of the build being replaced.
    static AsyncValue loading(std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(true, std::move(previous), nullptr);
    }
    static AsyncValue data(T value) { return AsyncValue(false, std::move(value), nullptr); }
    // Failed, optionally keeping the value of the build that failed to replace it.
    static AsyncValue failure(std::exception_ptr error, std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(false, std::move(previous), std::move(error));
    }

    bool isLoading() const noexcept { return m_loading; }
    bool hasValue() const noexcept { return m_value.has_value(); }
    bool hasError() const noexcept { return static_cast<bool>(m_error); }

    // The error first (rethrown, even when an earlier value is kept), then the value (also an
    // earlier one kept while reloading); AsyncValueLoadingError when loading with no value.
    const T& value() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw AsyncValueLoadingError();
        return *m_value;
    }
    // The value whenever there is one, earlier values included.
    const std::optional<T>& valueOrNull() const noexcept { return m_value; }
    // Null unless failed.
    std::exception_ptr error() const noexcept { return m_error; }

    // Picks one branch: onError(exception_ptr) when failed; onLoading() when loading with no value;
    // otherwise onData(value), also for an earlier value kept while reloading.
    template<class OnData, class OnError, class OnLoading>
    decltype(auto) when(OnData&& onData, OnError&& onError, OnLoading&& onLoading) const
    {
        if (m_error)
            return std::forward<OnError>(onError)(m_error);
        if (!m_value)
            return std::forward<OnLoading>(onLoading)();
        return std::forward<OnData>(onData)(*m_value);
    }

    // Errors compare by identity: the same failure, not an equal message.
    friend bool operator==(const AsyncValue& a, const AsyncValue& b)
        requires std::equality_comparable<T>
    {
        return a.m_loading == b.m_loading && a.m_error == b.m_error && a.m_value.has_value() == b.m_value.has_value()
               && (!a.m_value || static_cast<bool>(*a.m_value == *b.m_value));
    }

private:
    AsyncValue(bool loading, std::optional<T> value, std::exception_ptr error)
        : m_loading(loading)
        , m_value(std::move(value))
        , m_error(std::move(error))
    {
    }

    bool m_loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace velplat
