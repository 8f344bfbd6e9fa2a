#include "platform/state/provider_cycle_error.h"

#include <QtGlobal>

namespace velplat {

namespace {

std::string cycleMessage(const QStringList& providers)
{
    return "provider cycle: " + providers.join(QStringLiteral(" -> ")).toStdString();
}

} // namespace

ProviderCycleError::ProviderCycleError(QStringList providers)
    : std::runtime_error(cycleMessage(providers))
    , m_providers(std::move(providers))
{
}

namespace detail {

void stateContractViolated(const char* what, const QString& provider)
{
    if (provider.isEmpty())
        qFatal("[state] %s", what);
    qFatal("[state] %s (provider %s)", what, qPrintable(provider));
}

} // namespace detail

} // namespace velplat
