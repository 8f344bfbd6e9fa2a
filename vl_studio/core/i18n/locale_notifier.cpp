#include "vl_studio/core/i18n/locale_notifier.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/i18n/language_choice.h"
#include "vel_kit/i18n/s.h"

#include <chrono>

namespace vl {

QString LocaleNotifier::build(velplat::Ref&)
{
    velplat::start(adottaLinguaSalvata(this, m_alive));
    return S::current().language();
}

QCoro::Task<> LocaleNotifier::adottaLinguaSalvata(LocaleNotifier* self, std::weak_ptr<void> alive)
{
    // The state may not change while build() runs: read on the next loop turn.
    co_await velplat::delay(std::chrono::milliseconds(0));
    const std::optional<QString> saved = co_await leggiLinguaSalvata();
    if (alive.expired() || self->m_sceltaFatta)
        co_return;
    const QString tableLanguage = S::current().language();
    if (!saved) {
        if (self->state() != tableLanguage)
            self->setState(tableLanguage);
        co_return;
    }
    self->setState(*saved);
    if (tableLanguage != *saved)
        co_await S::load(*saved);
}

QCoro::Task<> LocaleNotifier::setLocale(QString code)
{
    if (!S::isSupported(code))
        co_return;
    m_sceltaFatta = true;
    setState(code);
    co_await S::load(code);
    // The choice is saved only once its texts are in place; `this` is not needed any more.
    co_await salvaLinguaScelta(code);
}

} // namespace vl
