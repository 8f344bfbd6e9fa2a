#include "vl_studio/core/notifications/avvisi_tempo_reale.h"

#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/notifications/notification_prefs.h"
#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString testoGrezzo(const Json& mappa, const char* chiave)
{
    if (!mappa.is_object())
        return QString();
    const auto valore = mappa.find(chiave);
    if (valore == mappa.end() || !valore->is_string())
        return QString();
    return QString::fromStdString(valore->get<std::string>());
}

const Json* oggetto(const Json& mappa, const char* chiave)
{
    if (!mappa.is_object())
        return nullptr;
    const auto valore = mappa.find(chiave);
    if (valore == mappa.end() || !valore->is_object())
        return nullptr;
    return &*valore;
}

QSet<QString> silenziati()
{
    try {
        const QStringList lista = RareveDcopedPrefs::getStringList(QStringLiteral("muted_convs")).value_or(QStringList());
        return QSet<QString>(lista.cbegin(), lista.cend());
    } catch (const std::exception& error) {
        qWarning().noquote() << "[silenzia] lista dei silenziati non letta:" << error.what();
        return {};
    }
}

} // namespace

bool chatWsDeveSuonare(const Json& messaggio, const QSet<QString>& silenziati)
{
    if (messaggio.is_object()) {
        const auto silenzio = messaggio.find("senza_squillo");
        if (silenzio != messaggio.end() && silenzio->is_boolean() && silenzio->get<bool>())
            return false;
    }
    const QString cliente = testoGrezzo(messaggio, "wa_user_id");
    return cliente.isEmpty() || !silenziati.contains(cliente);
}

AvvisiTempoReale::AvvisiTempoReale(WsEventStream& eventi, NotificationService& service,
                                   std::function<bool()> demoAttiva, QObject* parent)
    : QObject(parent)
    , m_service(&service)
    , m_demoAttiva(std::move(demoAttiva))
{
    connect(&eventi, &WsEventStream::evento, this, &AvvisiTempoReale::gestisci);
}

void AvvisiTempoReale::gestisci(const WsEvent& evento)
{
    if (!m_service || (m_demoAttiva && m_demoAttiva()))
        return;
    try {
        if (evento.type == QStringLiteral("chat:message"))
            messaggioChat(evento.data);
        else if (evento.type == QStringLiteral("chat:update"))
            aggiornamentoChat(evento.data);
        else if (evento.type == QStringLiteral("booking:update"))
            aggiornamentoPrenotazione(evento.data);
        else if (evento.type == QStringLiteral("notification"))
            notificaGenerale(evento.data);
    } catch (const std::exception& error) {
        qWarning().noquote() << "WsService: messaggio non parsabile:" << error.what();
    }
}

void AvvisiTempoReale::messaggioChat(const Json& dati)
{
    const Json* messaggio = oggetto(dati, "message");
    if (!messaggio || testoGrezzo(*messaggio, "sender_type") != QStringLiteral("client"))
        return;
    const QString cliente = testoGrezzo(*messaggio, "wa_user_id");
    if (!cliente.isEmpty())
        ChatUnreadSignal::markUnread(cliente);
    if (!chatWsDeveSuonare(*messaggio, silenziati()))
        return;
    const QString corpo = NotificationService::chatBodyFromMessage(*messaggio);
    const bool media = NotificationService::messageHasMedia(*messaggio);
    const QString titolo = cliente.isEmpty() ? QStringLiteral("Nuovo messaggio") : cliente;
    velplat::start(m_service->showChatNotification(corpo, cliente, titolo, std::nullopt, std::nullopt, media));
}

void AvvisiTempoReale::aggiornamentoChat(const Json& dati)
{
    if (testoGrezzo(dati, "kind") != QStringLiteral("relay_assigned"))
        return;
    const QString cliente = testoGrezzo(dati, "wa_user_id");
    if (cliente.isEmpty())
        return;
    ChatUnreadSignal::markUnread(cliente);
    if (!NotificationPrefs::chatMessages())
        return;
    QString nome = cliente;
    const Json* crm = oggetto(dati, "crm_data");
    const Json* stato = crm ? oggetto(*crm, "agent_state") : nullptr;
    const Json* bozza = stato ? oggetto(*stato, "booking_draft") : nullptr;
    if (bozza && !testoGrezzo(*bozza, "client_name").trimmed().isEmpty())
        nome = testoGrezzo(*bozza, "client_name").trimmed();
    QString chiave = cliente;
    const QString host = testoGrezzo(dati, "host_studio_id");
    if (!host.isEmpty())
        chiave += QStringLiteral(":host:") + host;
    const QString titolo = S::current().t(QStringLiteral("testi.notifica_conversazione_passata"));
    velplat::start(m_service->showChatNotification(nome, chiave, titolo));
}

void AvvisiTempoReale::aggiornamentoPrenotazione(const Json& dati)
{
    const Json* prenotazione = oggetto(dati, "booking");
    if (!prenotazione || testoGrezzo(*prenotazione, "kind") == QStringLiteral("relay_assigned"))
        return;
    if (!NotificationPrefs::appointmentsNew())
        return;
    const QString cliente = testoGrezzo(*prenotazione, "wa_user_id");
    const QString host = testoGrezzo(*prenotazione, "host_studio_id");
    QString carico = QStringLiteral("calendar:today");
    if (!cliente.isEmpty()) {
        carico = QStringLiteral("booking:new:") + cliente;
        if (!host.isEmpty())
            carico += QStringLiteral(":host:") + host;
    }
    QString corpo = testoGrezzo(*prenotazione, "client_name");
    if (corpo.isEmpty())
        corpo = cliente;
    if (corpo.isEmpty())
        corpo = QStringLiteral("Cliente");
    const QString titolo = S::current().t(QStringLiteral("testi.notifica_nuovo_appuntamento"));
    velplat::start(m_service->showAppointmentNotification(titolo, corpo, carico));
}

void AvvisiTempoReale::notificaGenerale(const Json& dati)
{
    QString titolo = testoGrezzo(dati, "title");
    if (!dati.contains("title") || !dati["title"].is_string())
        titolo = QStringLiteral("Velarion Studio");
    QString corpo = testoGrezzo(dati, "body");
    if (!dati.contains("body") || !dati["body"].is_string())
        corpo = testoGrezzo(dati, "message");
    if (corpo.isEmpty())
        return;
    const QString categoria = testoGrezzo(dati, "category");
    if (categoria == QStringLiteral("appointment") && !NotificationPrefs::appointmentsNew())
        return;
    if ((categoria == QStringLiteral("handoff") || categoria == QStringLiteral("appt_handoff"))
        && !NotificationPrefs::appointmentsHandoff())
        return;
    if (categoria == QStringLiteral("payment") && !NotificationPrefs::paymentBot())
        return;
    std::optional<QString> carico;
    if (dati.contains("payload") && dati["payload"].is_string())
        carico = testoGrezzo(dati, "payload");
    if (categoria == QStringLiteral("payment")) {
        if (!carico && dati.contains("wa_user_id") && dati["wa_user_id"].is_string())
            carico = testoGrezzo(dati, "wa_user_id");
        velplat::start(m_service->showPaymentNotification(titolo, corpo, carico));
        return;
    }
    velplat::start(m_service->showAppointmentNotification(titolo, corpo, carico));
}

} // namespace vl

#include "moc_avvisi_tempo_reale.cpp"
