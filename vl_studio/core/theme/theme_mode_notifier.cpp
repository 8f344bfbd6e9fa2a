#include "vl_studio/core/theme/theme_mode_notifier.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <chrono>

namespace vl {

ThemeMode themeModeFromName(const QString& name)
{
    if (name == QLatin1String("dark"))
        return ThemeMode::dark;
    if (name == QLatin1String("system"))
        return ThemeMode::system;
    return ThemeMode::light;
}

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        return QStringLiteral("system");
    case ThemeMode::light:
        break;
    }
    return QStringLiteral("light");
}

ThemeMode ThemeModeNotifier::build(velplat::Ref&)
{
    velplat::start(adottaModoSalvato(this, m_alive));
    return ThemeMode::light;
}

QCoro::Task<> ThemeModeNotifier::adottaModoSalvato(ThemeModeNotifier* self, std::weak_ptr<void> alive)
{
    // The state may not change while build() runs: read on the next loop turn.
    co_await velplat::delay(std::chrono::milliseconds(0));
    if (alive.expired() || self->m_sceltaFatta)
        co_return;
    self->setState(themeModeFromName(RareveDcopedPrefs::getString(kPrefThemeMode).value_or(QString())));
}

QCoro::Task<> ThemeModeNotifier::setMode(ThemeMode mode)
{
    m_sceltaFatta = true;
    setState(mode);
    RareveDcopedPrefs::setString(kPrefThemeMode, themeModeName(mode));
    co_return;
}

} // namespace vl
