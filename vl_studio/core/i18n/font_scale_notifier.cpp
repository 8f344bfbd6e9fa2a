#include "vl_studio/core/i18n/font_scale_notifier.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <chrono>

namespace vl {

double FontScaleNotifier::build(velplat::Ref&)
{
    velplat::start(adottaScalaSalvata(this, m_alive));
    return 1.0;
}

QCoro::Task<> FontScaleNotifier::adottaScalaSalvata(FontScaleNotifier* self, std::weak_ptr<void> alive)
{
    // The state may not change while build() runs: read on the next loop turn.
    co_await velplat::delay(std::chrono::milliseconds(0));
    if (alive.expired())
        co_return;
    self->setState(RareveDcopedPrefs::getDouble(kPrefFontScale).value_or(1.0));
}

QCoro::Task<> FontScaleNotifier::setScale(double factor)
{
    setState(factor);
    RareveDcopedPrefs::setDouble(kPrefFontScale, factor);
    co_return;
}

} // namespace vl
