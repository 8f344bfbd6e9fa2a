#pragma once
// Keeps a theme scope (the application's, usually) in line with the user's theme mode, the
// user's text size, the system's text scale and the window's size: a mode change animates
// between the light and dark themes, the text scale follows the rule of AppTheme. The window
// also gets the theme's QPalette and font, so plain Qt widgets match the kit.
//
//   new VelThemeBinding(container, mainWindow); // lives with the window

#include "platform/system_settings/system_settings.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl {

class VelTheme;
enum class ThemeMode;

class VelThemeBinding : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDurataCambioTema{280};

    // Owned by `window`; `scope` defaults to the application's.
    VelThemeBinding(velplat::ProviderContainer& container, QWidget* window, VelTheme* scope = nullptr);

    // The system's text scale and reduced-motion request, as read at start-up.
    void adottaImpostazioniDiSistema(const velplat::SystemSettingsValues& values);
    // Reads them from the desktop and adopts them; never fails.
    QCoro::Task<> leggiImpostazioniDiSistema(velplat::SystemSettings::Sources sources =
                                                 velplat::SystemSettings::defaultSources());

    // Whether the system asks for a dark interface: Qt's colour scheme where Qt reports it
    // (6.5 on), else never. Tests replace the source; an empty function restores it.
    static bool sistemaScuro();
    static void setFonteSistemaScuro(std::function<bool()> source);

    double systemTextScale() const { return m_systemScale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMode(ThemeMode mode);
    void updateTextScale();
    void dressWindow();

    QPointer<QWidget> m_window;
    QPointer<VelTheme> m_scope;
    bool m_modeApplied = false;
    ThemeMode m_mode;
    double m_userScale = 1.0;
    double m_systemScale = 1.0;
};

} // namespace vl
