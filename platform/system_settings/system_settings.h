#pragma once
// The system's reduced-motion setting and text scale, which Qt 6.4 does not report.
//
// Linux: GNOME through `gsettings` (org.gnome.desktop.interface enable-animations and
// text-scaling-factor) and KDE through its configuration files (kdeglobals, kcmfonts).
// Windows: SPI_GETCLIENTAREAANIMATION and the Accessibility TextScaleFactor.
// When nothing answers: animations on, scale 1.0. Never throws.

#include "platform/system_settings/system_settings_parsers.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace velplat {

class SystemSettings {
public:
    // Where the Linux answers come from; tests give programs and files of their own.
    struct Sources {
        QString gsettingsProgram;   // empty: GNOME is not asked
        QStringList kdeConfigFiles; // missing files are skipped
        std::chrono::milliseconds timeout{1500};
    };

    // gsettings found on the PATH, and the KDE files in the user's configuration folders.
    static Sources defaultSources();

    // Asks every source once; each question gets at most `timeout`.
    static QCoro::Task<SystemSettingsValues> read(Sources sources = defaultSources());
};

} // namespace velplat
