#include "vl_studio/core/notifications/notification_service.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/anteprima_notifica.h"
#include "vl_studio/core/notifications/ascolta_vocale.h"
#include "vl_studio/core/notifications/azioni_notifica_sfondo.h"
#include "vl_studio/core/notifications/notification_prefs.h"
#include "vl_studio/core/notifications/riassunto_chat.h"
#include "vl_studio/core/notifications/tasti_notifiche_studio.h"
#include "vl_studio/core/services/segnale_tocco.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDebug>
#include <QPointer>

namespace vl {

namespace {

const QString kStudioElenco = QStringLiteral("studio:elenco");
const QString kChatMessages = QStringLiteral("chat_messages");
// The group that keeps client chats together on systems that group notifications.
const QString kGruppoChatClienti = QStringLiteral("it.velarion.studio.chat_clienti");
const QString kAbilitate = QStringLiteral("notifications_enabled");

void logga(const char* prefisso, std::exception_ptr errore)
{
    qWarning().noquote() << "[notifiche]" << prefisso << velplat::exceptionText(errore);
}

} // namespace

NotificationService::NotificationService(std::shared_ptr<velplat::LocalNotifications> facility,
                                         ApriClienteTasti clienteTasti)
    : m_facility(std::move(facility))
    , m_clienteTasti(std::move(clienteTasti))
{
}

NotificationService& NotificationService::instance()
{
    static NotificationService* service = new NotificationService(velplat::createSystemNotifications());
    return *service;
}

SegnaleTocco& NotificationService::onNotificationTap()
{
    return segnaleToccoNotifiche();
}

QCoro::Task<> NotificationService::init()
{
    if (m_initialised)
        co_return;
    QPointer<NotificationService> self(this);
    std::exception_ptr errore;
    try {
        velplat::NotificationResponseHandler gestore = [self](const velplat::NotificationResponse& risposta) {
            if (self)
                self->onResponse(risposta);
        };
        co_await m_facility->initialize(std::move(gestore));
    } catch (...) {
        errore = std::current_exception();
    }
    if (!self)
        co_return;
    if (errore) {
        logga("NotificationService init error:", errore);
        co_return;
    }
    m_initialised = true;
    std::optional<velplat::NotificationResponse> lancio;
    try {
        lancio = co_await m_facility->launchDetails();
    } catch (...) {
        logga("Notification launch details:", std::current_exception());
    }
    if (!self)
        co_return;
    // A notification that started the application counts as its tap.
    if (lancio)
        onResponse(*lancio);
    m_enabled = RareveDcopedPrefs::getBool(kAbilitate).value_or(true);
}

void NotificationService::setEnabled(bool enabled)
{
    m_enabled = enabled;
    RareveDcopedPrefs::setBool(kAbilitate, enabled);
}

void NotificationService::clearOpenChat(const QString& chiave)
{
    if (m_openChatId == chiave)
        m_openChatId.reset();
}

void NotificationService::onResponse(const velplat::NotificationResponse& risposta)
{
    const QString azione = risposta.actionId.value_or(QString());
    QPointer<NotificationService> self(this);
    if (eTastoAscolta(risposta)) {
        gestisciAscolta(risposta, [self](const QString& payload) {
            if (!self)
                return;
            self->azzeraNonLetti(payload);
            onNotificationTap().setValue(payload);
        });
        return;
    }
    if (eUnTastoNostro(risposta)) {
        velplat::start(eseguiAzioneNotificaVera(risposta, this));
        return;
    }
    if (eUnTastoInSfondo(azione)) {
        velplat::start(eseguiTastoStudioVero(risposta, this));
        return;
    }
    if (eUnTastoStudio(azione)) {
        const std::optional<QString> carico = caricoDaRisposta(risposta);
        if (carico && !carico->isEmpty())
            onNotificationTap().setValue(*carico);
        return;
    }
    const QString payload = risposta.payload.value_or(QString());
    if (payload.isEmpty())
        return;
    azzeraNonLetti(payload);
    onNotificationTap().setValue(payload);
}

QCoro::Task<> NotificationService::mostra(velplat::NotificationRequest richiesta, const char* errore)
{
    try {
        co_await m_facility->show(std::move(richiesta));
    } catch (...) {
        logga(errore, std::current_exception());
    }
}

QCoro::Task<> NotificationService::showChatNotification(QString body, QString chiaveChat, QString title,
                                                        std::optional<AnteprimaChat> anteprima,
                                                        std::optional<QString> clientRef, bool hasMedia)
{
    if (!m_initialised || !m_enabled || !NotificationPrefs::chatMessages())
        co_return;
    if (hasMedia && !NotificationPrefs::chatMedia())
        co_return;
    if (m_openChatId == chiaveChat)
        co_return;
    QPointer<NotificationService> self(this);

    velplat::NotificationRequest richiesta;
    richiesta.id = idNotifica(chiaveChat);
    velplat::NotificationDetails& dettagli = richiesta.details;
    dettagli.channelId = kChatMessages;
    dettagli.number = registraNonLetto(chiaveChat);
    if (anteprima && anteprima->foto) {
        dettagli.style = velplat::NotificationStyle::picture;
        dettagli.imagePath = *anteprima->foto;
        dettagli.largeIconPath = anteprima->avatar.value_or(*anteprima->foto);
    } else if (anteprima && chiaveChat != kStudioElenco) {
        dettagli.style = velplat::NotificationStyle::messaging;
        dettagli.lines = ricordaRiga(chiaveChat, anteprima->riga.value_or(body));
        dettagli.largeIconPath = anteprima->avatar.value_or(QString());
    }
    const bool conTasti = haTastiRisposta(clientRef) && chiaveChat != kStudioElenco;
    std::optional<QString> vocale;
    if (conTasti) {
        ricordaDestino(richiesta.id, *clientRef);
        if (anteprima && anteprima->vocaleId) {
            vocale = anteprima->vocaleId;
            ricordaVocaleDellaNotifica(richiesta.id, vocale);
        }
    }
    const bool anteprimaBlocco = mostraAnteprimaBloccoSchermo();
    const bool nelRiassunto = entraNelRiassunto(chiaveChat);
    if (nelRiassunto)
        dettagli.groupKey = kGruppoChatClienti;
    dettagli.secret = !anteprimaBlocco;
    dettagli.actions = tastiChatConVoce(conTasti, vocale);
    dettagli.tag = chiaveChat;
    const QString nome = anteprima && anteprima->mittente ? *anteprima->mittente : title;
    richiesta.title = nome;
    richiesta.body = anteprima && anteprima->riga ? *anteprima->riga : body;
    richiesta.payload = chiaveChat;

    try {
        co_await m_facility->show(std::move(richiesta));
    } catch (...) {
        logga("Notification show error:", std::current_exception());
        co_return;
    }
    if (self && nelRiassunto)
        ricordaNomeChat(chiaveChat, nome);
}

QCoro::Task<> NotificationService::showAppointmentNotification(QString title, QString body,
                                                               std::optional<QString> payload)
{
    if (!m_initialised || !m_enabled)
        co_return;
    if (payload == QStringLiteral("calendar:today") && !NotificationPrefs::appointmentsDaily())
        co_return;
    velplat::NotificationRequest richiesta;
    // The same payload again replaces the earlier notification.
    richiesta.id = idNotifica(payload.value_or(title));
    richiesta.title = std::move(title);
    richiesta.body = std::move(body);
    richiesta.details.channelId = QStringLiteral("appointments");
    richiesta.payload = std::move(payload);
    co_await mostra(std::move(richiesta), "Appointment notification error:");
}

QCoro::Task<> NotificationService::showPaymentNotification(QString title, QString body, std::optional<QString> payload)
{
    if (!m_initialised || !m_enabled || !NotificationPrefs::paymentBot())
        co_return;
    velplat::NotificationRequest richiesta;
    richiesta.id = idNotifica(payload.value_or(title));
    richiesta.title = std::move(title);
    richiesta.body = std::move(body);
    richiesta.details.channelId = QStringLiteral("payment_bot");
    richiesta.payload = std::move(payload);
    co_await mostra(std::move(richiesta), "Payment notification error:");
}

QCoro::Task<> NotificationService::showBackupNelCloud(QString title, QString body, bool silenzioso)
{
    if (!m_initialised || !m_enabled || !NotificationPrefs::backup())
        co_return;
    velplat::NotificationRequest richiesta;
    // One backup notice at a time; a tap opens the cloud settings.
    richiesta.id = idNotifica(QStringLiteral("backup_nel_cloud"));
    richiesta.title = std::move(title);
    richiesta.body = std::move(body);
    richiesta.details.channelId = silenzioso ? QStringLiteral("backup_giorno") : QStringLiteral("backup");
    richiesta.details.silent = silenzioso;
    richiesta.payload = QStringLiteral("settings:cloud");
    co_await mostra(std::move(richiesta), "Backup notification error:");
}

QCoro::Task<> NotificationService::avvisaAzioneFallita(int id, QString payload, bool risposta)
{
    if (!m_initialised)
        co_return;
    const S testi = S::current();
    velplat::NotificationRequest richiesta;
    richiesta.id = id;
    richiesta.title = testi.t(risposta ? QStringLiteral("notifiche_azioni.risposta_non_inviata")
                                       : QStringLiteral("notifiche_azioni.letto_non_riuscito"));
    richiesta.body = testi.t(QStringLiteral("notifiche_azioni.tocca_per_aprire"));
    richiesta.details.channelId = kChatMessages;
    richiesta.details.tag = payload;
    richiesta.payload = payload;
    co_await mostra(std::move(richiesta), "avvisaAzioneFallita:");
}

} // namespace vl

#include "moc_notification_service.cpp"
