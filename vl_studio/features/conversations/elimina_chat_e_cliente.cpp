#include "vl_studio/features/conversations/elimina_chat_e_cliente.h"

#include "vl_studio/features/conversations/conversation_repository.h"

#include "vl_studio/core/auth/impronta_studio.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/core/local_store/oblio_cliente.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/exception_text.h"
#include "platform/state/provider_container.h"

#include <QDebug>
#include <QWidget>

namespace vl::conversations {

namespace {

QString testo(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

VelConfirmOpzioni opzioniConferma()
{
    return VelConfirmOpzioni{.confirmLabel = testo("common.delete"), .destructive = true};
}

// The references the deletion makes unreachable, read while the client still exists here.
struct RiferimentiLocali {
    std::optional<QString> convRef;
    std::optional<QString> clientRef;
};

RiferimentiLocali riferimentiDi(velplat::ProviderContainer& container, const QString& clientId)
{
    RiferimentiLocali trovati;
    if (const std::shared_ptr<SessioneBuste> sessione = container.read(sessioneBusteProvider))
        trovati.convRef = sessione->rubrica().convRefDi(clientId);
    trovati.clientRef = IndirizzoCliente::riferimentoDi(clientId);
    return trovati;
}

// The register of deleted media lives in the vault's secure store, the device's own.
RegistroCancellati registroDelDispositivo(std::shared_ptr<velplat::SecureStore> scrigno)
{
    return RegistroCancellati(
        [scrigno](QString chiave) { return scrigno->read(std::move(chiave)); },
        [scrigno](QString chiave, QString valore) { return scrigno->write(std::move(chiave), std::move(valore)); });
}

// Everything after both questions: the server first, then this device.
QCoro::Task<> eliminaEDimentica(velplat::ProviderContainer* container, QString clientId)
{
    const RiferimentiLocali riferimenti = riferimentiDi(*container, clientId);
    const std::shared_ptr<ConversationRepository> repository = container->read(conversationRepositoryProvider);
    co_await repository->deleteClientData(clientId);
    qInfo().noquote() << QStringLiteral("[conversazioni] dati del cliente eliminati sul server");

    const QString studioId = repository->studioId().value_or(QString());
    const std::shared_ptr<DepositoLocale> deposito = co_await container->readFuture(depositoLocaleProvider);
    const std::shared_ptr<MediaCache> cache = container->read(mediaCacheProvider);
    RegistroCancellati registro = registroDelDispositivo(container->read(scrignoDispositivoProvider));
    co_await dimenticaClienteSulTelefono(cache.get(), riferimenti.convRef, deposito.get(), riferimenti.clientRef,
                                         studioId, registro);
}

} // namespace

QCoro::Task<bool> eliminaChatECliente(FornitoreContesto contesto, velplat::ProviderContainer& container,
                                      QString clientId, velimp::ImprontaController* controller)
{
    QWidget* primo = contesto ? contesto() : nullptr;
    if (!primo)
        co_return false;
    const VelConfirmOpzioni opzioni = opzioniConferma();
    const bool confermato = co_await showVelConfirm(primo, testo("conversations.delete_conversation"),
                                                    testo("privacy.delete_client_confirm"), opzioni);
    if (!confermato)
        co_return false;
    // Never skipped: without a passed identity check nothing is deleted.
    const bool identita = co_await chiediImprontaStudio(testo("conversations.delete_conversation"), controller);
    if (!identita)
        co_return false;

    std::exception_ptr errore;
    try {
        co_await eliminaEDimentica(&container, clientId);
    } catch (...) {
        errore = std::current_exception();
    }
    QWidget* dopo = contesto();
    if (errore) {
        qWarning().noquote() << QStringLiteral("[conversazioni] eliminazione del cliente non riuscita: ")
                                    + velplat::exceptionText(errore);
        if (dopo)
            mostraAvviso(dopo, fraseErrore(errore), {.errore = true});
        co_return false;
    }
    if (dopo)
        mostraAvviso(dopo, testo("privacy.delete_client_done"));
    co_return true;
}

} // namespace vl::conversations
