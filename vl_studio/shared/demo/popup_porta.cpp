#include "vl_studio/shared/demo/popup_porta.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QWidget>

namespace vl {

TestiPorta testiPorta(PortaProva porta)
{
    switch (porta) {
    case PortaProva::ai:
        return {"prova_studio.ai_titolo", "prova_studio.ai_testo", "prova_studio.crea", "prova_studio.continua", true};
    case PortaProva::fuori:
        return {"prova_studio.fuori_titolo", "prova_studio.fuori_testo", "prova_studio.crea", "prova_studio.continua",
                true};
    case PortaProva::primoCambio:
        break;
    }
    return {"prova_studio.cambio_titolo", "prova_studio.cambio_testo", "prova_studio.capito", "prova_studio.crea_mio",
            false};
}

QCoro::Task<bool> mostraPopupPorta(QWidget* context, PortaProva porta)
{
    const TestiPorta testi = testiPorta(porta);
    // The kit has no sparkle; the icon only shows in the classic look, which this pop-up never uses.
    const QString icona = porta == PortaProva::ai ? VelIcone::robot : VelIcone::info;
    VelPanelBuilder<bool> build = [testi, icona](velplat::ModalController<bool>& controller) {
        auto* altro = new VelTastoPopup(t(testi.altro), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                        QStringLiteral("prova_porta_secondario"));
        // 4 + 0 + 4: the action row's spacing around an empty item gives the gap of 8.
        auto* spazio = new QWidget;
        spazio->setFixedSize(0, 1);
        auto* principale = new VelTastoPopup(t(testi.principale), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                             QStringLiteral("prova_porta_principale"));
        VelDialogShellDati dati;
        dati.title = t(testi.titolo);
        dati.message = t(testi.testo);
        dati.icon = icona;
        dati.actions = {altro, spazio, principale};
        dati.maxWidth = 360;
        dati.inPanel = true;
        auto* shell = new VelDialogShell(std::move(dati));
        shell->setObjectName(QStringLiteral("prova_porta"));
        shell->setContentsMargins(20, 18, 20, 16);
        const bool esce = testi.principaleEsce;
        QObject::connect(altro, &QAbstractButton::clicked, shell, [&controller, esce]() { controller.close(!esce); });
        QObject::connect(principale, &QAbstractButton::clicked, shell,
                         [&controller, esce]() { controller.close(esce); });
        return shell;
    };
    VelPanelOptions opzioni;
    opzioni.maxWidth = 420;
    opzioni.sempreNuovo = true;
    const std::optional<bool> risposta = co_await showVelPanel<bool>(context, build, opzioni);
    co_return risposta.value_or(false);
}

} // namespace vl
