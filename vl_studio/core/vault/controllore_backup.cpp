#include "vl_studio/core/vault/controllore_backup.h"

#include "vl_studio/core/vault/corsa_backup.h"

#include "platform/async/exception_text.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace vl {

bool arrivatoNelCloud(const std::optional<EsitoBackupVista>& vista)
{
    if (!vista)
        return false;
    for (const EsitoDestinazioneVista& destinazione : vista->destinazioni) {
        if (destinazione.ricevuto && destinazione.id != QStringLiteral("file"))
            return true;
    }
    return false;
}

EsitoBackupVista alle(EsitoBackupVista vista, QDateTime momento)
{
    vista.alle = std::move(momento);
    return vista;
}

ControlloreBackup::ControlloreBackup(DipendenzeControlloreBackup dipendenze, QObject* parent)
    : QObject(parent)
    , m_dip(std::move(dipendenze))
{
}

void ControlloreBackup::imposta(StatoBackupAdesso stato)
{
    m_stato = std::move(stato);
    Q_EMIT statoCambiato();
}

QCoro::Task<> ControlloreBackup::backupAdesso()
{
    const CorsaBackup::Permesso permesso = CorsaBackup::prendi();
    const QPointer<ControlloreBackup> vivo(this);
    const DipendenzeControlloreBackup dip = m_dip;
    imposta(StatoBackupAdesso{true, PassoBackup::raccolgo, std::nullopt});

    std::function<void(PassoBackup)> avanzamento = [vivo](PassoBackup passo) {
        if (!vivo)
            return;
        StatoBackupAdesso stato = vivo->m_stato;
        stato.passo = passo;
        vivo->imposta(std::move(stato));
    };
    std::optional<EsitoBackupVista> vista;
    QString guasto;
    try {
        vista = co_await dip.backupAdesso(std::move(avanzamento));
    } catch (...) {
        guasto = velplat::exceptionText(std::current_exception());
    }
    if (!vivo)
        co_return;
    if (vista) {
        imposta(StatoBackupAdesso{false, std::nullopt, vista});
        if (arrivatoNelCloud(vista) && dip.arrivoNelCloud)
            dip.arrivoNelCloud();
        co_return;
    }
    qWarning().noquote() << "[backup] backup adesso non riuscito: " + guasto;
    EsitoBackupVista fallito;
    fallito.eseguito = true;
    fallito.chiaveMessaggio = QStringLiteral("settings.backup_reason_error");
    fallito.dettaglio = guasto;
    StatoBackupAdesso stato = m_stato;
    stato.inCorso = false;
    stato.passo.reset();
    stato.esitoBackup = std::move(fallito);
    imposta(std::move(stato));
}

} // namespace vl

#include "moc_controllore_backup.cpp"
