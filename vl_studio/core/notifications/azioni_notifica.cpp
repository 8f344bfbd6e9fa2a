#include "vl_studio/core/notifications/azioni_notifica.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/i18n/language_choice.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString chiaveDestino(int id)
{
    return QStringLiteral("notifica_azioni_") + QString::number(id);
}

} // namespace

void controllaEsitoAzione(const Json& risposta, bool guardaConsegna)
{
    if (!risposta.is_object())
        return;
    const auto ok = risposta.find("ok");
    if (ok != risposta.end() && ok->is_boolean() && !ok->get<bool>()) {
        const auto errore = risposta.find("error");
        const std::string motivo = errore != risposta.end() && errore->is_string() ? errore->get<std::string>()
                                                                                   : std::string("rifiutata");
        throw AzioneRifiutata(motivo);
    }
    if (guardaConsegna) {
        const auto consegna = risposta.find("delivery_error");
        if (consegna != risposta.end() && !consegna->is_null())
            throw AzioneRifiutata("non_consegnata");
    }
}

bool haTastiRisposta(const std::optional<QString>& clientRef)
{
    return clientRef && eRiferimentoChat(clientRef->trimmed());
}

void ricordaDestino(int id, const QString& clientRef)
{
    try {
        DevicePreferences::instance().setString(chiaveDestino(id), clientRef.trimmed());
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Azioni notifica, ricorda:" << error.what();
    }
}

std::optional<QString> leggiDestino(int id)
{
    try {
        const QString rif = DevicePreferences::instance().getString(chiaveDestino(id)).value_or(QString()).trimmed();
        if (!eRiferimentoChat(rif))
            return std::nullopt;
        return rif;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Azioni notifica, leggi:" << error.what();
        return std::nullopt;
    }
}

void dimenticaDestino(int id)
{
    try {
        DevicePreferences::instance().remove(chiaveDestino(id));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] dimentica destino:" << error.what();
    }
}

QList<velplat::NotificationAction> tastiChat()
{
    const S testi = S::current();
    velplat::NotificationAction rispondi;
    rispondi.id = kTastoRispondi;
    rispondi.label = testi.t(QStringLiteral("notifiche_azioni.rispondi"));
    rispondi.textInput = true;
    rispondi.inputPlaceholder = testi.t(QStringLiteral("notifiche_azioni.scrivi_risposta"));
    rispondi.sendLabel = testi.t(QStringLiteral("notifiche_azioni.invia"));
    velplat::NotificationAction letto;
    letto.id = kTastoLetto;
    letto.label = testi.t(QStringLiteral("notifiche_azioni.segna_letto"));
    return {rispondi, letto};
}

bool eUnTastoNostro(const velplat::NotificationResponse& risposta)
{
    return risposta.actionId == kTastoRispondi || risposta.actionId == kTastoLetto;
}

QCoro::Task<QString> linguaDiChiRisponde()
{
    try {
        const std::optional<QString> salvata = co_await leggiLinguaSalvata();
        if (salvata)
            co_return *salvata;
    } catch (...) {
        qWarning().noquote() << "[notifiche] lingua salvata:" << velplat::exceptionText(std::current_exception());
    }
    co_return linguaDallElencoDiSistema(lingueDiSistema());
}

QCoro::Task<EsitoAzione> eseguiAzioneNotifica(velplat::NotificationResponse risposta, AvvisoAzioneFallita avviso,
                                              PostJson post, ChiudiNotificaChat chiudi)
{
    if (!eUnTastoNostro(risposta))
        co_return EsitoAzione::niente;
    const std::optional<QString> rif = leggiDestino(risposta.id);
    if (!rif)
        co_return EsitoAzione::niente;
    const bool eRisposta = risposta.actionId == kTastoRispondi;
    const QString testo = risposta.input.value_or(QString()).trimmed();
    if (eRisposta && testo.isEmpty())
        co_return EsitoAzione::niente;
    const QString payload = risposta.payload.value_or(QString());

    std::exception_ptr errore;
    try {
        Json corpo = {{"client_ref", rif->toStdString()}};
        QString percorso = QStringLiteral("/chat/da-notifica/letto");
        if (eRisposta) {
            const QString lingua = co_await linguaDiChiRisponde();
            corpo["content"] = testo.toStdString();
            corpo["lingua"] = lingua.toStdString();
            percorso = QStringLiteral("/chat/da-notifica/rispondi");
        }
        const Json esito = co_await post(std::move(percorso), std::move(corpo));
        controllaEsitoAzione(esito, true);
        co_await chiudi(risposta.id, payload);
        dimenticaDestino(risposta.id);
    } catch (...) {
        errore = std::current_exception();
    }
    if (!errore)
        co_return EsitoAzione::fatta;

    qWarning().noquote() << "[notifiche] Azione notifica non riuscita:" << velplat::exceptionText(errore);
    try {
        co_await avviso(risposta.id, payload, eRisposta);
    } catch (...) {
        qWarning().noquote() << "[notifiche] avviso fallita:" << velplat::exceptionText(std::current_exception());
    }
    co_return EsitoAzione::fallita;
}

} // namespace vl
