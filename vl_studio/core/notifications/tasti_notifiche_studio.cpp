#include "vl_studio/core/notifications/tasti_notifiche_studio.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString testoDi(const Json& mappa, const char* chiave)
{
    if (!mappa.is_object())
        return QString();
    const auto valore = mappa.find(chiave);
    if (valore == mappa.end() || !valore->is_string())
        return QString();
    return QString::fromStdString(valore->get<std::string>()).trimmed();
}

std::optional<QString> nonVuoto(const QString& testo)
{
    if (testo.isEmpty())
        return std::nullopt;
    return testo;
}

QString testoGruppo(GruppoTasti gruppo)
{
    switch (gruppo) {
    case GruppoTasti::appuntamento:
        return QStringLiteral("appuntamento");
    case GruppoTasti::passaggio:
        return QStringLiteral("passaggio");
    case GruppoTasti::richiama:
        return QStringLiteral("richiama");
    }
    return QString();
}

std::optional<DestinoTasti> componi(const QString& gruppo, const QString& rif, const QString& appt, const QString& host)
{
    const std::optional<GruppoTasti> g = gruppoDaTesto(gruppo);
    if (!g || !eRiferimentoChat(rif))
        return std::nullopt;
    return DestinoTasti{*g, rif, nonVuoto(appt), nonVuoto(host)};
}

QString chiaveTasti(int id)
{
    return QStringLiteral("notifica_tasti_") + QString::number(id);
}

QString conHost(QString testo, const std::optional<QString>& host)
{
    if (host)
        testo += QStringLiteral(":host:") + *host;
    return testo;
}

} // namespace

std::optional<GruppoTasti> gruppoDaTesto(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t == QStringLiteral("appuntamento"))
        return GruppoTasti::appuntamento;
    if (t == QStringLiteral("passaggio"))
        return GruppoTasti::passaggio;
    if (t == QStringLiteral("richiama"))
        return GruppoTasti::richiama;
    return std::nullopt;
}

std::optional<DestinoTasti> DestinoTasti::daDati(const Json& dati)
{
    return componi(testoDi(dati, "azioni"), testoDi(dati, "client_ref"), testoDi(dati, "appointment_ref"),
                   testoDi(dati, "host_studio_id"));
}

std::optional<DestinoTasti> DestinoTasti::daMappa(const Json& mappa)
{
    return componi(testoDi(mappa, "g"), testoDi(mappa, "rif"), testoDi(mappa, "appt"), testoDi(mappa, "host"));
}

Json DestinoTasti::perMappa() const
{
    return Json{{"g", testoGruppo(gruppo).toStdString()},
                {"rif", clientRef.toStdString()},
                {"appt", appuntamento.value_or(QString()).toStdString()},
                {"host", hostStudioId.value_or(QString()).toStdString()}};
}

QString DestinoTasti::caricoChat() const
{
    return conHost(QStringLiteral("rif:") + clientRef, hostStudioId);
}

void ricordaTasti(int id, const DestinoTasti& destino)
{
    DevicePreferences::instance().setString(chiaveTasti(id), QString::fromStdString(destino.perMappa().dump()));
}

std::optional<DestinoTasti> leggiTasti(int id)
{
    try {
        const QString testo = DevicePreferences::instance().getString(chiaveTasti(id)).value_or(QString());
        if (testo.trimmed().isEmpty())
            return std::nullopt;
        return DestinoTasti::daMappa(Json::parse(testo.toStdString()));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] leggi tasti:" << error.what();
        return std::nullopt;
    }
}

void dimenticaTasti(int id)
{
    try {
        dimenticaDestino(id);
        DevicePreferences::instance().remove(chiaveTasti(id));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] dimentica tasti:" << error.what();
    }
}

bool eUnTastoStudio(const QString& actionId)
{
    return actionId == kTastoApriAppuntamento || actionId == kTastoScriviCliente || actionId == kTastoRispondoIo
        || actionId == kTastoLasciaAi || actionId == kTastoRichiama;
}

bool eUnTastoInSfondo(const QString& actionId)
{
    return actionId == kTastoRispondoIo || actionId == kTastoLasciaAi;
}

std::optional<QString> caricoDelTasto(const QString& actionId, const DestinoTasti& destino)
{
    if (actionId == kTastoApriAppuntamento)
        return QStringLiteral("appuntamento:") + destino.appuntamento.value_or(QString());
    if (actionId == kTastoScriviCliente)
        return destino.caricoChat();
    if (actionId == kTastoRichiama)
        return conHost(QStringLiteral("richiama:") + destino.clientRef, destino.hostStudioId);
    return std::nullopt;
}

std::optional<QString> caricoDaRisposta(const velplat::NotificationResponse& risposta)
{
    const QString azione = risposta.actionId.value_or(QString());
    if (!eUnTastoStudio(azione) || eUnTastoInSfondo(azione))
        return std::nullopt;
    const std::optional<DestinoTasti> destino = leggiTasti(risposta.id);
    if (!destino)
        return risposta.payload;
    if (auto carico = caricoDelTasto(azione, *destino))
        return carico;
    return risposta.payload;
}

QCoro::Task<> avvisaTastoFallito(velplat::LocalNotifications& facility, int id, QString actionId, QString payload)
{
    const S testi = S::current();
    velplat::NotificationRequest avviso;
    avviso.id = id;
    avviso.title = testi.t(actionId == kTastoRispondoIo ? QStringLiteral("notifiche_azioni.prendo_non_riuscito")
                                                        : QStringLiteral("notifiche_azioni.lascia_ai_non_riuscito"));
    avviso.body = testi.t(QStringLiteral("notifiche_azioni.tocca_per_aprire"));
    avviso.details.channelId = QStringLiteral("chat_messages");
    avviso.details.tag = payload;
    avviso.payload = payload;
    try {
        co_await facility.show(std::move(avviso));
    } catch (...) {
        qWarning().noquote() << "[notifiche] avvisaTastoFallito:" << velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<> chiudiNotificaTasti(velplat::LocalNotifications& facility, int id)
{
    try {
        co_await facility.cancel(id);
    } catch (...) {
        qWarning().noquote() << "[notifiche] chiudiNotificaTasti:" << velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<EsitoAzione> eseguiTastoInSfondo(velplat::NotificationResponse risposta, PostJson post,
                                             std::shared_ptr<velplat::LocalNotifications> facility)
{
    const QString azione = risposta.actionId.value_or(QString());
    if (!eUnTastoInSfondo(azione))
        co_return EsitoAzione::niente;
    const std::optional<DestinoTasti> destino = leggiTasti(risposta.id);
    if (!destino)
        co_return EsitoAzione::niente;

    std::exception_ptr errore;
    try {
        Json corpo = {{"client_ref", destino->clientRef.toStdString()}};
        if (destino->hostStudioId)
            corpo["host_studio_id"] = destino->hostStudioId->toStdString();
        QString percorso = azione == kTastoRispondoIo ? QStringLiteral("/chat/da-notifica/prendo")
                                                      : QStringLiteral("/chat/da-notifica/lascia-ai");
        const Json esito = co_await post(std::move(percorso), std::move(corpo));
        controllaEsitoAzione(esito, false);
    } catch (...) {
        errore = std::current_exception();
    }
    if (!errore) {
        co_await chiudiNotificaTasti(*facility, risposta.id);
        dimenticaTasti(risposta.id);
        co_return EsitoAzione::fatta;
    }
    qWarning().noquote() << "[notifiche] Tasto notifica non riuscito:" << velplat::exceptionText(errore);
    const QString carico = destino->caricoChat();
    co_await avvisaTastoFallito(*facility, risposta.id, azione, carico);
    co_return EsitoAzione::fallita;
}

} // namespace vl
