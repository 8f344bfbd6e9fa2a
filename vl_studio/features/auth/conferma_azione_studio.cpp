#include "vl_studio/features/auth/conferma_azione_studio.h"

#include "vl_studio/core/auth/impronta_studio.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "vel_impronta/lock/impronta_controller.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace vl::auth {

QCoro::Task<bool> confermaAzioneEsplicita(QWidget* contesto, QString azione)
{
    // Texts are made before the wait (GCC 12 mishandles brace lists inside a co_await).
    const S s = S::current();
    S::Params parametri;
    parametri.emplace_back(QStringLiteral("azione"), azione);
    const QString titolo = s.t(QStringLiteral("impronta.conferma_titolo"));
    const QString testo = s.t(QStringLiteral("impronta.conferma_testo"), parametri);
    VelConfirmOpzioni opzioni;
    opzioni.confirmLabel = s.t(QStringLiteral("impronta.conferma_si"));
    opzioni.confirmKey = QStringLiteral("impronta_conferma_si");
    QCoro::Task<bool> domanda = showVelConfirm(contesto, titolo, testo, opzioni);
    const bool si = co_await std::move(domanda);
    co_return si;
}

namespace {

QCoro::Task<bool> confermaSeCE(QPointer<QWidget> contesto, QString azione)
{
    if (!contesto) {
        qWarning().noquote() << "[impronta] no window to confirm in, action refused:" << azione;
        co_return false;
    }
    const bool si = co_await confermaAzioneEsplicita(contesto.data(), azione);
    co_return si;
}

} // namespace

void installaConfermaAzioneStudio(QWidget* contesto, velimp::ImprontaController* controller)
{
    velimp::ImprontaController* scelto = controller ? controller : &improntaStudio();
    scelto->setConfermaEsplicita(
        [contesto = QPointer<QWidget>(contesto)](QString azione) { return confermaSeCE(contesto, std::move(azione)); });
}

} // namespace vl::auth
