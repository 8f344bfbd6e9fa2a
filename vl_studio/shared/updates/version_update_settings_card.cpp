#include "vl_studio/shared/updates/version_update_settings_card.h"

#include "platform/async/delay.h"
#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vel_kit/widgets/vel_spinner.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace vl {

namespace {

constexpr std::chrono::milliseconds kVersionCardExitDelay{2000};
constexpr int kVersionCardChangelog = 5;

// The progress window's turning ring.
class VersionCardSpinner : public QWidget {
public:
    explicit VersionCardSpinner(QWidget* parent = nullptr)
        : QWidget(parent)
        , m_clock(new VelSpinnerClock(this))
    {
        setFixedSize(28, 28);
        m_clock->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintVelSpinner(painter, QRectF(rect()).adjusted(2, 2, -2, -2), QColor::fromRgba(velAccent(this)), 3,
                        m_clock->angle());
    }

private:
    VelSpinnerClock* m_clock;
};

// The update dialog's body: the version, the size and the first news lines.
QWidget* versionCardDialogBody(const AppUpdate& update)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* version = new VelTesto(etichettaVersione(update), {16, 700}, velAccent, body);
    version->setObjectName(QStringLiteral("vel_versione_dialogo_etichetta"));
    column->addWidget(version);
    if (update.sizeMb > 0) {
        auto* size = new VelTesto(QString::number(update.sizeMb) + QStringLiteral(" MB"), {12}, velTextMuted, body);
        size->setObjectName(QStringLiteral("vel_versione_dialogo_peso"));
        column->addWidget(size);
    }
    if (!update.changelog.isEmpty()) {
        const QStringList first = update.changelog.mid(0, kVersionCardChangelog);
        auto* news = new VelTesto(first.join(QStringLiteral("\n• ")), {12, 400, 0, 1.4}, velTextSecondary, body);
        news->setObjectName(QStringLiteral("vel_versione_dialogo_novita"));
        column->addWidget(news);
    }
    return body;
}

} // namespace

VersionUpdateSettingsCard::VersionUpdateSettingsCard(ServizioAggiornamenti* service,
                                                     VersioneConMotore versioneConMotore, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_installedText(new VelTesto(QString(), {13}, velTextSecondary, this))
    , m_latestText(new VelTesto(QString(), {13, 600}, velTextPrimary, this))
    , m_check(new VelTastoPillola(VelTastoPillola::Tipo::contorno, vl::t("settings.version_check"),
                                  QStringLiteral("vel_versione_controlla"), this))
{
    setObjectName(QStringLiteral("vel_versione_card"));
    m_installedText->setObjectName(QStringLiteral("vel_versione_installata"));
    m_latestText->setObjectName(QStringLiteral("vel_versione_ultima"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_installedText);
    column->addWidget(m_latestText);
    m_check->setMinimo({0, 40});
    column->addWidget(m_check, 0, Qt::AlignLeft);
    connect(m_check, &QAbstractButton::clicked, this, [this] {
        if (!m_checking)
            velplat::start(checkForUpdates());
    });
    refresh();
    velplat::start(loadInstalled(std::move(versioneConMotore)));
}

void VersionUpdateSettingsCard::refresh()
{
    m_installedText->setText(vl::t("settings.version_installed") + QStringLiteral(": ")
                             + m_installed.value_or(QStringLiteral("…")));
    m_latestText->setVisible(m_latest.has_value());
    if (m_latest)
        m_latestText->setText(vl::t("settings.version_latest_available") + QStringLiteral(": ")
                              + etichettaVersione(*m_latest));
    // While checking the button waits, its label saying so.
    m_check->setLabel(vl::t(m_checking ? "settings.version_checking" : "settings.version_check"));
    m_check->setIcona(m_checking ? VelIcone::hourglass : QString());
    m_check->setEnabled(!m_checking);
}

QCoro::Task<> VersionUpdateSettingsCard::loadInstalled(VersioneConMotore versioneConMotore)
{
    QPointer<VersionUpdateSettingsCard> self(this);
    QCoro::Task<QString> reading = diagnosticsAppVersion(std::move(versioneConMotore));
    const QString version = co_await std::move(reading);
    if (!self)
        co_return;
    m_installed = version;
    refresh();
}

QCoro::Task<> VersionUpdateSettingsCard::checkForUpdates()
{
    QPointer<VersionUpdateSettingsCard> self(this);
    QPointer<ServizioAggiornamenti> service = m_service;
    m_checking = true;
    m_latest.reset();
    refresh();
    std::optional<AppUpdate> found;
    if (service) {
        try {
            QCoro::Task<std::optional<AppUpdate>> check = service->refreshUpdateState();
            found = co_await std::move(check);
        } catch (...) {
            // A failed check reads as "no update" to the user.
            qWarning().noquote() << "[aggiornamento] controllo non riuscito:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }
    if (!self)
        co_return;
    m_checking = false;
    m_latest = found;
    refresh();
    if (!found) {
        mostraAvviso(this, vl::t("settings.version_up_to_date"));
        co_return;
    }
    const AppUpdate update = *found;
    co_await showUpdateDialog(update);
}

QCoro::Task<> VersionUpdateSettingsCard::showUpdateDialog(AppUpdate update)
{
    QPointer<VersionUpdateSettingsCard> self(this);
    const QString title = vl::t("settings.version_update_available");
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [update, title](velplat::ModalController<bool>& dialog) {
        auto* later = new VelTastoPopup(vl::t("update.later"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                        QStringLiteral("vel_versione_dopo"));
        auto* now = new VelTastoPopup(vl::t("update.now"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                      QStringLiteral("vel_versione_aggiorna"));
        QObject::connect(later, &QAbstractButton::clicked, later, [&dialog] { dialog.close(false); });
        QObject::connect(now, &QAbstractButton::clicked, now, [&dialog] { dialog.close(true); });
        auto* shell = new VelDialogShell({title, QString(), versionCardDialogBody(update), VelIcone::refresh, {later, now}, 360});
        shell->setObjectName(QStringLiteral("vel_versione_dialogo"));
        return static_cast<QWidget*>(shell);
    };
    QCoro::Task<std::optional<bool>> asked = showVelDialogUntilGone<bool>(this, build, true);
    const std::optional<bool> answer = co_await std::move(asked);
    if (!self || answer != true)
        co_return;
    co_await applyUpdate(update);
}

QCoro::Task<> VersionUpdateSettingsCard::applyUpdate(AppUpdate update)
{
    QPointer<VersionUpdateSettingsCard> self(this);
    QPointer<ServizioAggiornamenti> service = m_service;
    auto controller = std::make_shared<velplat::ModalController<bool>*>(nullptr);
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [controller](velplat::ModalController<bool>& window) {
        *controller = &window;
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        row->addWidget(new VersionCardSpinner(body));
        row->addWidget(new VelTesto(vl::t("update.downloading"), {14}, velTextPrimary, body), 1);
        auto* shell = new VelDialogShell({QString(), QString(), body, QString(), {}, 320});
        shell->setObjectName(QStringLiteral("vel_versione_progresso"));
        return static_cast<QWidget*>(shell);
    };
    // No way out of the progress window but the end of the download.
    QCoro::Task<std::optional<bool>> window = showVelDialogUntilGone<bool>(this, build, false);

    bool applied = false;
    if (service) {
        try {
            QCoro::Task<bool> download = service->downloadAndApply(update, {});
            applied = co_await std::move(download);
        } catch (...) {
            qWarning().noquote() << "[aggiornamento] download non riuscito:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }
    // The window closes even when the card went away: nothing else could close it.
    if (*controller)
        (*controller)->close(applied);
    co_await std::move(window);
    if (!self)
        co_return;
    if (!applied) {
        mostraAvviso(this, testoErroreAggiornamento(service));
        co_return;
    }
    if (service)
        service->markVersionApplied(update.version, update.buildNumber);
    co_await velplat::delay(kVersionCardExitDelay);
    terminaProcesso(0);
}

} // namespace vl

#include "moc_version_update_settings_card.cpp"
