#pragma once
// The version block of the settings: the installed version, the latest release found by this
// card's last check, and the check button. A found release opens the update dialog; "update
// now" downloads it through the update service behind a progress window and, once the archive
// is handed to the swap script, ends the process.

#include "vl_studio/core/diagnostics/diagnostics_report.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vl {

class VelTastoPillola;
class VelTesto;

class VersionUpdateSettingsCard : public QWidget {
    Q_OBJECT
public:
    // `service`: the update service (the installed one by default). `versioneConMotore`
    // decorates the installed version with the canvas engine's id, when the editor gives one.
    explicit VersionUpdateSettingsCard(ServizioAggiornamenti* service = ServizioAggiornamenti::instance(),
                                       VersioneConMotore versioneConMotore = {}, QWidget* parent = nullptr);

    std::optional<QString> installedVersion() const { return m_installed; }
    bool checking() const { return m_checking; }
    std::optional<AppUpdate> latest() const { return m_latest; }

private:
    QCoro::Task<> loadInstalled(VersioneConMotore versioneConMotore);
    QCoro::Task<> checkForUpdates();
    QCoro::Task<> showUpdateDialog(AppUpdate update);
    QCoro::Task<> applyUpdate(AppUpdate update);
    void refresh();

    QPointer<ServizioAggiornamenti> m_service;
    std::optional<QString> m_installed{};
    bool m_checking = false;
    std::optional<AppUpdate> m_latest{};

    VelTesto* m_installedText;
    VelTesto* m_latestText;
    VelTastoPillola* m_check;
};

} // namespace vl
