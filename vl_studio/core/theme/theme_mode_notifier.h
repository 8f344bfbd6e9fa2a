#pragma once
// The user's theme mode (light, dark or the system's), kept for the signed-in account.

#include "platform/state/notifier.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

inline const QString kPrefThemeMode = QStringLiteral("theme_mode");

enum class ThemeMode { light, dark, system };

// "dark" and "system" exactly; anything else (a missing value included) is light.
ThemeMode themeModeFromName(const QString& name);
QString themeModeName(ThemeMode mode);

class ThemeModeNotifier : public velplat::Notifier<ThemeMode> {
public:
    // Starts light, then, on a later loop turn, takes the mode stored for the account signed
    // in at that moment. Not read again when the account changes.
    ThemeMode build(velplat::Ref& ref) override;

    // Sets the state at once, then stores the mode in the scope current at that moment.
    QCoro::Task<> setMode(ThemeMode mode);

private:
    static QCoro::Task<> adottaModoSalvato(ThemeModeNotifier* self, std::weak_ptr<void> alive);

    // A choice made before the stored mode was read wins over it.
    bool m_sceltaFatta = false;
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

inline const velplat::NotifierProvider<ThemeModeNotifier> themeModeProvider(QStringLiteral("theme_mode"));

} // namespace vl
