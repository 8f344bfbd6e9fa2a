#include "vl_studio/shared/updates/mostra_aggiorna_app.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QDebug>
#include <QPointer>

namespace vl {

namespace {

QCoro::Task<> aggiornaEChiudi(QPointer<ServizioAggiornamenti> service, velplat::ModalController<bool>* controller,
                              QPointer<QWidget> finestra, QPointer<VelTastoPopup> tasto)
{
    if (service) {
        try {
            co_await service->refreshUpdateState();
        } catch (...) {
            qWarning().noquote() << "[aggiornamento] controllo non riuscito:"
                                 << velplat::exceptionText(std::current_exception());
        }
    }
    if (!finestra)
        co_return;
    if (tasto)
        tasto->setEnabled(true);
    controller->close(true);
}

} // namespace

QCoro::Task<> mostraAggiornaApp(QWidget* context, QString versioneMinima)
{
    co_await mostraAggiornaApp(context, versioneMinima, ServizioAggiornamenti::instance());
}

QCoro::Task<> mostraAggiornaApp(QWidget* context, QString versioneMinima, ServizioAggiornamenti* service)
{
    const S testi = S::current();
    QString corpo = testi.t(QStringLiteral("aggiorna_app.testo"));
    if (!versioneMinima.isEmpty())
        corpo += QStringLiteral("\n\n")
               + testi.t(QStringLiteral("aggiorna_app.minima"), {{QStringLiteral("versione"), versioneMinima}});
    const QString titolo = testi.t(QStringLiteral("aggiorna_app.titolo"));
    const QString etichetta = testi.t(QStringLiteral("aggiorna_app.tasto"));
    QPointer<ServizioAggiornamenti> servizio(service);
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        auto* tasto = new VelTastoPopup(etichetta, VelTastoPopup::Tipo::pieno, std::nullopt, 112,
                                        QStringLiteral("aggiorna_app_tasto"));
        tasto->setAccessibleName(etichetta);
        auto* shell = new VelDialogShell({titolo, corpo, nullptr, VelIcone::info, {tasto}, 360});
        shell->setObjectName(QStringLiteral("aggiorna_app_finestra"));
        shell->setAccessibleName(titolo);
        QPointer<QWidget> finestra(shell);
        QObject::connect(tasto, &QAbstractButton::clicked, shell, [&controller, servizio, finestra, tasto]() {
            // One refresh at a time: the button waits for it.
            tasto->setEnabled(false);
            velplat::start(aggiornaEChiudi(servizio, &controller, finestra, QPointer<VelTastoPopup>(tasto)));
        });
        return shell;
    };
    co_await showVelDialogUntilGone<bool>(context, build, false);
}

} // namespace vl
