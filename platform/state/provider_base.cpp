#include "platform/state/provider_base.h"

namespace velplat {

ProviderBase::ProviderBase(QString name, ProviderLifetime lifetime)
    : m_name(std::move(name))
    , m_lifetime(lifetime)
{
}

ProviderBase::~ProviderBase() = default;

} // namespace velplat
