#include "vl_studio/features/conversations/conversation_send_notifier.h"

#include "vl_studio/features/conversations/conversation_delivery_error.h"
#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_repository.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/media/encrypted_media_client.h"

#include "platform/async/exception_text.h"
#include "platform/state/ref.h"

#include <QDebug>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

// Bodies are built outside the coroutines: a braced list inside a coroutine body is
// miscompiled by GCC 12.

Json campiTesto(const QString& testo, const QString& target, const QString& source, const QString& replyId)
{
    Json campi{{"content", testo.toStdString()}};
    if (!target.isEmpty() && target != source) {
        campi["auto_translate"] = true;
        campi["source_lang"] = source.toStdString();
        campi["target_lang"] = target.toStdString();
    }
    if (!replyId.isEmpty())
        campi["reply_to_message_id"] = replyId.toStdString();
    return campi;
}

Json campiModello(const QString& codice, const QString& nome)
{
    return Json{{"template_name", nome.toStdString()},
                {"language_code", codice.toStdString()},
                {"components", Json::array()},
                {"preview_text", (QStringLiteral("[Template: ") + nome + QLatin1Char(']')).toStdString()}};
}

// "wa_user_id", the media message's keys, then the studio and host studio ids of `identita`.
Json corpoMedia(const Json& identita, const MediaMessage& messaggio)
{
    Json corpo = Json::object();
    corpo["wa_user_id"] = identita.at("wa_user_id");
    const Json media = messaggio.toJson();
    for (auto it = media.begin(); it != media.end(); ++it)
        corpo[it.key()] = it.value();
    for (const char* chiave : {"studio_id", "host_studio_id"}) {
        if (identita.contains(chiave))
            corpo[chiave] = identita.at(chiave);
    }
    return corpo;
}

QCoro::Task<MediaMessage> caricaConIlClient(std::shared_ptr<EncryptedMediaClient> client, QString kind, QString mime,
                                            QByteArray bytes, std::optional<QByteArray> thumbnail)
{
    if (!client)
        throw std::runtime_error("media client missing");
    BytesMediaSource sorgente{std::move(bytes)};
    MediaMessage messaggio = co_await client->sendMedia(std::move(kind), std::move(mime), std::move(sorgente), std::move(thumbnail));
    co_return messaggio;
}

QCoro::Task<Json> inviaConBusta(std::shared_ptr<InvioClienteBuste> buste, MediaMessage messaggio,
                                InvioClienteBuste::Invio invio, QList<Json> righe, QString clientId)
{
    if (!buste) {
        // No envelope sender (signed out, or no device keys): the plain send goes alone.
        Json risposta = co_await invio();
        co_return risposta;
    }
    Json risposta = co_await buste->mandaMedia(std::move(messaggio), std::move(invio), std::move(righe), std::move(clientId));
    co_return risposta;
}

} // namespace

ConversationSendState ConversationSendState::copyWith(std::optional<bool> nuovoSending, std::optional<Json> nuovaRisposta,
                                                      bool clearReplyingTo) const
{
    ConversationSendState copia = *this;
    if (nuovoSending)
        copia.sending = *nuovoSending;
    if (clearReplyingTo)
        copia.replyingTo.reset();
    else if (nuovaRisposta)
        copia.replyingTo = std::move(nuovaRisposta);
    return copia;
}

const velplat::Provider<CaricaMedia> caricaMediaConversazioneProvider(
    QStringLiteral("carica_media_conversazione"), [](velplat::Ref& ref) {
        velplat::ProviderContainer* container = &ref.container();
        return CaricaMedia([container](QString kind, QString mime, QByteArray bytes, std::optional<QByteArray> thumbnail) {
            return caricaConIlClient(container->read(encryptedMediaClientProvider), std::move(kind), std::move(mime),
                                     std::move(bytes), std::move(thumbnail));
        });
    });

ConversationSendNotifier::ConversationSendNotifier(ChiaveThread chiave)
    : m_chiave(std::move(chiave))
{
}

ConversationSendNotifier::~ConversationSendNotifier()
{
    *m_vivo = false;
}

ConversationSendState ConversationSendNotifier::build(velplat::Ref& ref)
{
    m_container = &ref.container();
    return ConversationSendState{};
}

Json ConversationSendNotifier::corpoConIdentita(const Json& campi) const
{
    Json corpo = Json::object();
    corpo["wa_user_id"] = m_chiave.clientId.toStdString();
    if (campi.is_object()) {
        for (auto it = campi.begin(); it != campi.end(); ++it)
            corpo[it.key()] = it.value();
    }
    const std::optional<QString> studio = m_container->read(conversationRepositoryProvider)->studioId();
    if (studio && !studio->isEmpty())
        corpo["studio_id"] = studio->toStdString();
    if (m_chiave.host && !m_chiave.host->isEmpty())
        corpo["host_studio_id"] = m_chiave.host->toStdString();
    return corpo;
}

void ConversationSendNotifier::setReplyingTo(const Json& riga)
{
    setState(state().copyWith(std::nullopt, riga));
}

void ConversationSendNotifier::clearReplyingTo()
{
    if (state().replyingTo)
        setState(state().copyWith(std::nullopt, std::nullopt, true));
}

QCoro::Task<std::optional<Json>> ConversationSendNotifier::sendText(QString targetLanguage, QString sourceLanguage, QString text)
{
    if (text.isEmpty())
        co_return std::nullopt;
    const QString replyId = state().replyingTo ? rigaTesto(*state().replyingTo, "id") : QString();
    clearReplyingTo();
    const Json corpo = corpoConIdentita(campiTesto(text, targetLanguage, sourceLanguage, replyId));
    const std::shared_ptr<ConversationRepository> repository = m_container->read(conversationRepositoryProvider);
    Json risposta = co_await repository->sendText(corpo);
    co_return risposta;
}

QCoro::Task<std::optional<Json>> ConversationSendNotifier::sendTemplate(QString languageCode, QString templateName)
{
    if (templateName.isEmpty() || state().sending)
        co_return std::nullopt;
    setState(state().copyWith(true, std::nullopt));
    TelemetriaRemota::vlStudioTappa(TappaVlStudio::chatTemplate, EsitoTappa::avviata);
    const std::shared_ptr<bool> vivo = m_vivo;
    velplat::ProviderContainer* container = m_container;
    const std::shared_ptr<ConversationRepository> repository = container->read(conversationRepositoryProvider);
    const Json corpo = corpoConIdentita(campiModello(languageCode, templateName));
    std::exception_ptr errore;
    Json risposta;
    try {
        risposta = co_await repository->sendTemplate(corpo);
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        TelemetriaRemota::vlStudioTappa(TappaVlStudio::chatTemplate, EsitoTappa::fallita, velplat::exceptionTypeName(errore));
        if (*vivo)
            setState(state().copyWith(false, std::nullopt));
        std::rethrow_exception(errore);
    }
    if (const auto consegna = ConversationDeliveryError::fromMetadata(risposta)) {
        TelemetriaRemota::vlStudioTappa(TappaVlStudio::chatTemplate, EsitoTappa::fallita, consegna->kind());
    } else {
        TelemetriaRemota::vlStudioTappa(TappaVlStudio::chatTemplate, EsitoTappa::riuscita);
        // The studio's default outreach template; the send stands whatever happens here.
        try {
            co_await repository->saveWaOutreachTemplatePrefs(languageCode, templateName);
            if (*vivo)
                container->invalidate(toolSettingsProvider);
        } catch (...) {
            qInfo().noquote() << QStringLiteral("[conversazioni] modello predefinito non salvato: ")
                                     + velplat::exceptionText(std::current_exception());
        }
    }
    if (*vivo)
        setState(state().copyWith(false, std::nullopt));
    co_return risposta;
}

QCoro::Task<std::optional<Json>> ConversationSendNotifier::sendImageBytes(QByteArray bytes, QString mime, QByteArray thumbnail)
{
    QCoro::Task<std::optional<Json>> invio = sendMedia(QStringLiteral("image"), std::move(mime), std::move(bytes), std::move(thumbnail));
    std::optional<Json> risposta = co_await std::move(invio);
    co_return risposta;
}

QCoro::Task<std::optional<Json>> ConversationSendNotifier::sendVoiceBytes(QByteArray bytes)
{
    QCoro::Task<std::optional<Json>> invio = sendMedia(QStringLiteral("voice"), QStringLiteral("audio/mp4"), std::move(bytes), std::nullopt);
    std::optional<Json> risposta = co_await std::move(invio);
    co_return risposta;
}

QCoro::Task<std::optional<Json>> ConversationSendNotifier::sendMedia(QString kind, QString mime, QByteArray bytes,
                                                                     std::optional<QByteArray> thumbnail)
{
    if (state().sending)
        co_return std::nullopt;
    setState(state().copyWith(true, std::nullopt));
    const std::shared_ptr<bool> vivo = m_vivo;
    velplat::ProviderContainer* container = m_container;
    const std::shared_ptr<ConversationRepository> repository = container->read(conversationRepositoryProvider);
    const CaricaMedia carica = container->read(caricaMediaConversazioneProvider);
    const std::shared_ptr<InvioClienteBuste> buste = container->read(invioClienteBusteProvider);
    const Json locali = container->read(conversationThreadProvider(m_chiave));
    const QList<Json> righe(locali.begin(), locali.end());
    const QString clientId = m_chiave.clientId;
    // The identity is read now; the media message's own keys are added once it exists.
    const Json identita = corpoConIdentita(Json::object());
    std::exception_ptr errore;
    Json risposta;
    try {
        QCoro::Task<MediaMessage> caricamento = carica(kind, mime, std::move(bytes), std::move(thumbnail));
        MediaMessage messaggio = co_await std::move(caricamento);
        const Json corpo = corpoMedia(identita, messaggio);
        InvioClienteBuste::Invio invio = [repository, corpo] { return repository->sendMediaPointer(corpo); };
        QCoro::Task<Json> conBusta = inviaConBusta(buste, std::move(messaggio), std::move(invio), righe, clientId);
        risposta = co_await std::move(conBusta);
    } catch (...) {
        errore = std::current_exception();
    }
    if (*vivo)
        setState(state().copyWith(false, std::nullopt));
    if (errore)
        std::rethrow_exception(errore);
    co_return risposta;
}

const velplat::NotifierProviderFamily<ConversationSendNotifier, ChiaveThread> conversationSendProvider(
    QStringLiteral("conversation_send"), [](const ChiaveThread& chiave) { return std::make_unique<ConversationSendNotifier>(chiave); },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::conversations
