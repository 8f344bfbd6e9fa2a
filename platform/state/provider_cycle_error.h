#pragma once
// Failures of the state container, and the stop for broken contracts.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velplat {

// A provider needed its own value while it was being built, directly or through other providers.
class ProviderCycleError : public std::runtime_error {
public:
    explicit ProviderCycleError(QStringList providers);

    // The providers of the cycle in the order they were entered; the first one is repeated last.
    const QStringList& providers() const noexcept { return m_providers; }

private:
    QStringList m_providers;
};

namespace detail {

// A broken contract (wrong thread, watch outside a build, setState while building...): a bug in
// the caller, so the program stops in every build type instead of running on with bad state.
[[noreturn]] void stateContractViolated(const char* what, const QString& provider = {});

} // namespace detail

} // namespace velplat
