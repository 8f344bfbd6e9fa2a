#include "vl_studio/core/services/segnale_tocco.h"

namespace vl {

void SegnaleTocco::setValue(std::optional<QString> value)
{
    if (value == m_value)
        return;
    m_value = std::move(value);
    Q_EMIT changed();
}

} // namespace vl

namespace vl {

SegnaleTocco& segnaleToccoNotifiche()
{
    static SegnaleTocco* signal = new SegnaleTocco;
    return *signal;
}

SegnaleTocco& chiamataWaDaAprire()
{
    static SegnaleTocco* signal = new SegnaleTocco;
    return *signal;
}

} // namespace vl

#include "moc_segnale_tocco.cpp"
